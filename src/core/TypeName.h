#pragma once

#include <cstddef>
#include <string_view>

namespace vornel {

namespace detail {

template <typename T>
constexpr std::string_view RawTypeName() {
  return __PRETTY_FUNCTION__;
}

// The part of a compiler's pretty function name that spells the template argument.
// GCC:   "... RawTypeName() [with T = ns::Foo<int>; std::string_view = ...]"
// Clang: "... RawTypeName() [T = ns::Foo<int>]"
constexpr std::string_view SpelledTypeArgument(std::string_view pretty) {
  constexpr std::string_view marker = "T = ";
  const std::size_t begin = pretty.find(marker);
  if (begin == std::string_view::npos) return pretty;
  std::string_view rest = pretty.substr(begin + marker.size());
  // The argument ends at the first ';' or ']' outside brackets.
  int depth = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '<' || c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == '>' || c == ')' || c == '}') {
      --depth;
    } else if (c == ']') {
      if (depth == 0) return rest.substr(0, i);
      --depth;
    } else if (c == ';' && depth == 0) {
      return rest.substr(0, i);
    }
  }
  return rest;
}

// "a::b<c::d>::Inner<e>" -> "Inner": the last component outside brackets, without its
// template arguments. Qualifiers such as "const" are not expected (callers pass plain types).
constexpr std::string_view SimpleNameOf(std::string_view full) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<' || c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == '>' || c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (c == ':' && depth == 0 && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  std::string_view last = full.substr(start);
  const std::size_t angle = last.find('<');
  if (angle != std::string_view::npos) last = last.substr(0, angle);
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  return last;
}

}  // namespace detail

// The simple (namespace-less, template-argument-less) name of T, computed at compile time:
// SimpleTypeName<corvid::battle::UnitSystem>() == "UnitSystem",
// SimpleTypeName<ns::Box<int>>() == "Box". This is the default aspect key and
// the name used by class-name registries. It names the static type T, never a run-time class.
namespace detail {
// A variable, so the name is worked out once by the compiler rather than at every call (a
// constexpr function called in a non-constant context may run at run time).
template <typename T>
inline constexpr std::string_view kSimpleTypeName =
    SimpleNameOf(SpelledTypeArgument(RawTypeName<T>()));
}  // namespace detail

template <typename T>
constexpr std::string_view SimpleTypeName() {
  return detail::kSimpleTypeName<T>;
}

// The fully qualified spelling of T as the compiler prints it (for error messages).
template <typename T>
constexpr std::string_view FullTypeName() {
  return detail::SpelledTypeArgument(detail::RawTypeName<T>());
}

}  // namespace vornel
