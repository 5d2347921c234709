/*
 * Checks that SimpleTypeName and FullTypeName turn a type into a readable key. The sample types
 * sit at different depths, in a named namespace, an anonymous one, the global one, inside a
 * template and inside a function. The static_asserts make a broken short name fail the build
 * before a test runs.
 */
#include "core/TypeName.h"

#include <gtest/gtest.h>

namespace corvid::common::container::testing_names {
struct Plain {};
template <typename X>
struct Box {
  struct Inner {};
};
template <typename A, typename B>
struct Pair {};
}  // namespace corvid::common::container::testing_names

namespace {
struct Anonymous {};
}  // namespace

struct Global {};

namespace names = corvid::common::container::testing_names;

// Compile-time: the key is a constant of the type.
static_assert(vornel::SimpleTypeName<names::Plain>() == "Plain");
static_assert(vornel::SimpleTypeName<Global>() == "Global");

TEST(SimpleTypeName, StripsNamespacesAndTemplateArguments) {
  struct Local {};
  // Both fields are views, so the names must refer to storage that outlives this table.
  const struct {
    std::string_view actual;
    std::string_view expected;
  } cases[] = {
      {vornel::SimpleTypeName<names::Plain>(), "Plain"},
      {vornel::SimpleTypeName<Global>(), "Global"},
      {vornel::SimpleTypeName<Anonymous>(), "Anonymous"},
      {vornel::SimpleTypeName<Local>(), "Local"},
      {vornel::SimpleTypeName<names::Box<names::Plain>>(), "Box"},
      {vornel::SimpleTypeName<names::Box<int>::Inner>(), "Inner"},
      {vornel::SimpleTypeName<names::Pair<names::Box<int>, std::string_view>>(), "Pair"},
      {vornel::SimpleTypeName<int>(), "int"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FullTypeName, KeepsTheQualifiedSpelling) {
  // Unlike the short form, the namespaces stay, so equal short names from different namespaces
  // remain distinct.
  EXPECT_EQ(vornel::FullTypeName<names::Plain>(),
            "corvid::common::container::testing_names::Plain");
}
