#pragma once

namespace engine {

// Registers every UI, drawing and audio component of the engine with the ComponentRegistry
// under its class name (Canvas, CanvasScaler, CanvasGroup, GraphicRaycaster, Image, Text,
// Mask, RectMask2D, Button, Toggle, ToggleGroup, Slider, InputField, ScrollRect,
// EventSystem, Camera, SpriteRenderer, AudioSource). Call once at boot, before prefabs
// load; repeated calls do nothing.
void RegisterToolkitComponents();

}  // namespace engine
