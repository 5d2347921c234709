// `vornel-tool art lineup`: stands role models side by side in one pose and writes a PNG, so
// the rigs, weapons and scenery can be looked at without playing to that moment.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "campaign/MapBlockHandler.h"
#include "presentation/PresentationComponents.h"
#include "ui/core/UIManager.h"
#include "data/assets/ResourceManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vornel::tool {

namespace {

// The plural fields are comma-separated lists matched to the models by position, and the singular
// field fills in where a list is too short. With models "Knight,Knight", weapons "2" and weapon 1,
// the first model gets kind 2 and the second kind 1. The lists stay raw text until RunLineup
// splits them.
struct LineupOptions {
  std::string models = "Knight";
  std::string state = "Idle";
  std::string states;  // one state a model, overriding `state`
  std::string times;   // one normalized time a model, overriding `time`
  std::string weapons; // one weapon kind a model, overriding `weapon`
  std::string rds;     // one attack variant a model, overriding `rd`
  // Empty means that no map block is loaded.
  std::string map;
  std::string effects;     // effect prefabs, one per model, at its body point
  float effectTime = 0.15f;  // seconds of the effects before the picture
  std::string out = "lineup.png";
  float time = 0.5f;
  // An index into the table of WeaponModel, also passed to the animator as its "Weapon" parameter.
  int weapon = 1;
  int rd = 0;
  int width = 540;
  int height = 960;
  float size = 2.2f;   // half the visible height, world units
  float spacing = 1.7f;
  bool facing = false;  // every other model faces left, as the two sides of a duel do
};

// Empty items are dropped, so "a,,b" gives two items and b moves up to index 1; a position can't
// be skipped by leaving it blank. An empty list gives no items, which sends every model to the
// single fallback value. Spaces are kept as part of an item.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

// The position in the table is the weapon kind, so the order of the names matters. A kind outside
// 0 to 4 falls back to entry 1, the sword.
const char* WeaponModel(int weapon) {
  static const char* names[] = {"Models/Weapons/Dagger_3", "Models/Weapons/Sword_3",
                                "Models/Weapons/Spear_3", "Models/Weapons/Maul_3",
                                "Models/Weapons/Knuckle_3"};
  return weapon >= 0 && weapon < 5 ? names[weapon] : names[1];
}

// Builds the scene in a hidden window, poses and freezes each model, places the effects, then
// steps a few frames so the effects play while the models stand still, and saves the last picture.
// It returns 0 once the PNG is written and 1 when there is no display, an asset is missing or the
// picture can't be saved.
int RunLineup(const LineupOptions& o) {
  engine::WindowSettings window;
  window.width = o.width;
  window.height = o.height;
  window.hidden = true;
  std::unique_ptr<engine::Platform> platform = engine::Platform::Open(false, window);
  // The picture is taken from the window's renderer, so a platform without a window has to end
  // here, before Window() is used.
  if (platform->IsHeadless()) {
    std::fprintf(stderr, "vornel-tool art: no display (run it under xvfb-run)\n");
    return 1;
  }
  engine::SceneDrawer drawer;
  engine::App app(&platform->Window(), &drawer);
  // The resource manager and the component registrations come before the first AllocObjectSync,
  // because the prefabs loaded below name those components.
  ResourceManager::Instance().Initialize();
  // The game's behaviours that effects, screens and map blocks name.
  UIManager::RegisterComponents();
  PresentationComponents::Register();
  MapBlockHandler::RegisterComponent();

  const std::vector<std::string> models = Split(o.models);
  // Centres the row on z = 0. Three models at a spacing of 1.7 start at -1.7 * 2 * 0.5 = -1.7,
  // which puts them at -1.7, 0 and 1.7.
  const float first = -o.spacing * static_cast<float>(models.size() - 1) * 0.5f;
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto& camera = cam->AddComponent<engine::Camera>();
  camera.orthographicSize = o.size;
  camera.backgroundColor = {0.35f, 0.2f, 0.24f, 1.f};
  // The models stand in a row along z, so the camera is moved off along x. Its height keeps the
  // ground in the lower part of the picture: at size 2.2 it sits at 1.364, so a level view spans y
  // from about -0.84 to 3.56.
  cam->GetTransform().SetLocalPosition({-10.f, o.size * 0.62f, 0.f});
  if (!o.map.empty() && !ResourceManager::AllocObjectSync(o.map)) {
    std::fprintf(stderr, "vornel-tool art: no map block %s\n", o.map.c_str());
    return 1;
  }
  // Holds only the models that have an Animator. The effects below are matched to this list, so a
  // model without one is still drawn but takes no effect, and the next entry goes to the next
  // animated model.
  std::vector<engine::Animator*> animators;
  for (std::size_t i = 0; i < models.size(); ++i) {
    engine::GameObject* model = ResourceManager::AllocObjectSync("Models/Roles/" + models[i]);
    if (!model) {
      std::fprintf(stderr, "vornel-tool art: no model Models/Roles/%s\n", models[i].c_str());
      return 1;
    }
    model->GetTransform().SetLocalPosition({0.f, 0.f, first + o.spacing * static_cast<float>(i)});
    // Indices 1, 3, 5 and so on are turned half a circle about the vertical axis, which makes
    // neighbours face each other in pairs.
    if (o.facing && i % 2 == 1) model->GetTransform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    const std::vector<std::string> weapons = Split(o.weapons);
    const std::vector<std::string> rds = Split(o.rds);
    // Index i takes its own list entry if there is one, otherwise the shared value. The attack
    // variant, state and time below follow the same rule.
    const int weapon = i < weapons.size() ? std::stoi(weapons[i]) : o.weapon;
    const int rd = i < rds.size() ? std::stoi(rds[i]) : o.rd;
    // Kinds 0 and 4, the dagger and the knuckle, are held in both hands. The others go into the
    // right hand only.
    const bool twoHanded = weapon == 0 || weapon == 4;
    for (const char* hand : {"RightHand", "LeftHand"}) {
      if (std::string(hand) == "LeftHand" && !twoHanded) continue;
      // The weapon is created as a child of the hand node, so it follows the pose. A model that
      // lacks the node simply goes without.
      if (engine::GameObject* node = model->FindDeep(hand))
        ResourceManager::AllocObjectSync(WeaponModel(weapon), node);
    }
    auto* animator = model->GetComponent<engine::Animator>();
    if (animator) {
      // Both parameters are set before Play and before any frame is stepped, so the first pose
      // drawn already has them.
      animator->SetFloat("Weapon", static_cast<float>(weapon));
      animator->SetFloat("Rd", static_cast<float>(rd));
      const std::vector<std::string> states = Split(o.states);
      const std::vector<std::string> times = Split(o.times);
      const std::string state = i < states.size() ? states[i] : o.state;
      const float time = i < times.size() ? std::stof(times[i]) : o.time;
      // The flags that keep a held state held (a stun, a raised guard, a hold, a death).
      const std::string held[][2] = {{"Break", "OnBreak"},      {"Stunned", "OnBreak"},
                                     {"Block", "OnBlock"},      {"BlockHold", "OnBlock"},
                                     {"BlockHit", "OnBlock"},   {"BlockPerfect", "OnBlock"},
                                     {"Charge", "OnCharge"},    {"Dead", "OnDead"}};
      for (const auto& [name, flag] : held) {
        // Rigs differ in their parameters, so a flag is raised only where the animator has it.
        // Several states share one flag: "Stunned" and "Break" both raise OnBreak.
        if (state == name && animator->HasParameter(flag)) animator->SetBool(flag, true);
      }
      animator->Play(state, time);
      // Speed 0 freezes the pose at the requested time. Without it the animation would run on
      // during the frames stepped for the effects.
      animator->SetSpeed(0.f);
      animators.push_back(animator);
    }
  }
  const std::vector<std::string> effects = Split(o.effects);
  // Counts the entries used so far, including "-", so that entries and animators stay in step.
  std::size_t placed = 0;
  for (engine::Animator* animator : animators) {
    if (placed >= effects.size()) break;
    // "Effects/Name@point" places it at that anchor of the model (default point_body); "-"
    // leaves the model without one.
    std::string entry = effects[placed++];
    if (entry == "-") continue;
    std::string point = "point_body";
    // "Effects/Hit@point_head" becomes the point "point_head" and the prefab "Effects/Hit". The
    // point has to be copied out first, since resize cuts it off the entry.
    if (const auto a = entry.find('@'); a != std::string::npos) {
      point = entry.substr(a + 1);
      entry.resize(a);
    }
    engine::GameObject* at = animator->GetGameObject().FindDeep(point);
    engine::GameObject* fx = ResourceManager::AllocObjectSync(entry);
    if (!fx) {
      std::fprintf(stderr, "vornel-tool art: no effect %s\n", entry.c_str());
      return 1;
    }
    // When the model has no node of that name, the effect stays where its prefab puts it.
    if (at) fx->GetTransform().SetPosition(at->GetTransform().Position());
  }
  // Three frames are stepped in any case, plus the effect time at 60 frames a second: 0.15 s gives
  // 3 + 9 = 12. The cast drops a part frame, so 0.16 s also gives 12.
  const int frames = 3 + static_cast<int>(o.effectTime * 60.f);
  for (int i = 0; i < frames; ++i) app.Step(1.f / 60.f);
  if (!platform->Window().Renderer().SaveScreenshot(o.out)) {
    std::fprintf(stderr, "vornel-tool art: could not write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("wrote %s\n", o.out.c_str());
  return 0;
}

// `art sheet`: every sprite of an atlas in a grid.
int RunSheet(const std::string& atlas, const std::string& out, int columns) {
  engine::WindowSettings window;
  window.width = 1000;
  window.height = 1000;
  window.hidden = true;
  std::unique_ptr<engine::Platform> platform = engine::Platform::Open(false, window);
  if (platform->IsHeadless()) {
    std::fprintf(stderr, "vornel-tool art: no display (run it under xvfb-run)\n");
    return 1;
  }
  engine::SceneDrawer drawer;
  engine::App app(&platform->Window(), &drawer);
  ResourceManager::Instance().Initialize();
  // Each sprite of this JSON becomes an object in a grid on the y and z axes, filled row by row
  // from the top, with the camera set to take in the whole grid.
  auto bytes = engine::ReadAssetBytes("Atlases/" + atlas);
  if (!bytes) {
    std::fprintf(stderr, "vornel-tool art: no atlas Atlases/%s\n", atlas.c_str());
    return 1;
  }
  // The last argument turns off exceptions, so broken JSON comes back as a discarded value and is
  // tested below together with a missing "sprites" key.
  auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (doc.is_discarded() || !doc.contains("sprites")) {
    std::fprintf(stderr, "vornel-tool art: Atlases/%s is not an atlas folder\n", atlas.c_str());
    return 1;
  }
  const auto& sprites = doc["sprites"];
  // Rounds up so that a part-filled last row counts: 23 sprites in 10 columns give (23 + 9) / 10 =
  // 3 rows. `columns` must be at least 1, which the sheet callback sees to.
  const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  auto& camera = cam->AddComponent<engine::Camera>();
  const float cell = 1.f;
  // Half the longer side of the grid. The window is square, so whatever fits in height also fits
  // in width: 3 rows of 10 columns give 5, a view 10 cells high and wide.
  camera.orthographicSize = std::max(rows, columns) * cell * 0.5f;
  camera.backgroundColor = {0.1f, 0.08f, 0.1f, 1.f};
  // Aims at the middle of the grid. Cell centres run from 0 to columns - 1 along z and from 0 down
  // to -(rows - 1) along y, so 3 rows of 10 give y = -1 and z = 4.5.
  cam->GetTransform().SetLocalPosition(
      {-10.f, -(rows - 1) * cell * 0.5f, (columns - 1) * cell * 0.5f});
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    engine::GameObject* o = engine::GameObject::Create(sprites[i]["name"].get<std::string>());
    // With 10 columns, sprite 22 lands in column 2 of row 2. Rows grow downwards, hence the
    // negative y below.
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    o->GetTransform().SetLocalPosition({0.f, -row * cell, col * cell});
    auto& sr = o->AddComponent<engine::SpriteRenderer>();
    sr.SetSpritePath(sprites[i]["asset"].get<std::string>());
    // One scale for all sprites keeps their relative sizes. A sprite 176 pixels wide fills its
    // cell exactly, and a larger one reaches into its neighbours.
    sr.pixelsPerUnit = 176.f;
  }
  for (int i = 0; i < 3; ++i) app.Step(1.f / 60.f);
  if (!platform->Window().Renderer().SaveScreenshot(out)) return 1;
  std::printf("wrote %s (%zu sprites)\n", out.c_str(), sprites.size());
  return 0;
}

}  // namespace

// The callbacks run inside the later parse, when this function has long returned. The option
// values therefore live in shared pointers that the callbacks hold, and exitCode is taken by
// reference, so the caller's variable must outlive the parse.
void AddArtCommand(CLI::App& app, int& exitCode) {
  auto* art = app.add_subcommand("art", "Look at the art");
  art->require_subcommand(1);
  auto* lineup = art->add_subcommand("lineup", "Role models side by side in one pose, as PNG");
  auto o = std::make_shared<LineupOptions>();
  lineup->add_option("--models", o->models, "Comma-separated role model names (Models/Roles/...)");
  lineup->add_option("--state", o->state, "Animator state to pose");
  lineup->add_option("--states", o->states, "Comma-separated states, one a model");
  lineup->add_option("--times", o->times, "Comma-separated normalized times, one a model");
  lineup->add_option("--time", o->time, "Normalized time in the state");
  lineup->add_option("--weapon", o->weapon, "Weapon kind 0-4");
  lineup->add_option("--weapons", o->weapons, "Comma-separated weapon kinds, one a model");
  lineup->add_option("--rds", o->rds, "Comma-separated attack variants, one a model");
  lineup->add_option("--rd", o->rd, "Attack variant");
  lineup->add_option("--map", o->map, "A map block prefab behind them");
  lineup->add_option("--size", o->size, "Half the visible height in world units");
  lineup->add_option("--spacing", o->spacing, "World units between models");
  lineup->add_option("--width", o->width);
  lineup->add_option("--height", o->height);
  lineup->add_flag("--facing", o->facing, "Every other model faces left");
  lineup->add_option("--effects", o->effects, "Comma-separated effect prefabs, one per model");
  lineup->add_option("--effect-time", o->effectTime, "Seconds the effects play before the shot");
  lineup->add_option("--out", o->out, "PNG to write");
  lineup->callback([o, &exitCode] { exitCode = RunLineup(*o); });
  auto* sheet = art->add_subcommand("sheet", "Every sprite of an atlas in a grid, as PNG");
  auto atlas = std::make_shared<std::string>();
  auto sheetOut = std::make_shared<std::string>("sheet.png");
  auto columns = std::make_shared<int>(10);
  sheet->add_option("ATLAS", *atlas, "Atlas name (Atlases/<ATLAS>)")->required();
  sheet->add_option("--out", *sheetOut, "PNG to write");
  sheet->add_option("--columns", *columns, "Sprites a row");
  // Raising the column count to at least 1 keeps RunSheet from dividing by zero, so --columns 0
  // gives a single column.
  sheet->callback([atlas, sheetOut, columns, &exitCode] {
    exitCode = RunSheet(*atlas, *sheetOut, std::max(1, *columns));
  });
}

}  // namespace vornel::tool
