#pragma once

namespace vornel {

// The parts of one property value. Per mille for PercValue.
struct PropertyValue {
  int BaseValue = 0;
  int PlusValue = 0;
  int PercValue = 0;
  int SecValue = 0;

  // BaseValue + PlusValue + BaseValue * PercValue / 1000, truncating, computed in 64 bits.
  long long Value() const {
    return static_cast<long long>(BaseValue) + PlusValue +
           static_cast<long long>(BaseValue) * PercValue / 1000;
  }

  template <typename B>
  void Bind(B& b) {
    b("BaseValue", BaseValue);
    b("PlusValue", PlusValue);
    b("PercValue", PercValue);
    b("SecValue", SecValue);
  }

  bool operator==(const PropertyValue&) const = default;
};

}  // namespace vornel
