/*
 * Checks the two small value types that callbacks are built on: a delegate binding a receiver and
 * method or a free function, and a reference that remembers the type of what it points to. Plain
 * structs with counters show which function ran. Equality gets its own test, because removing a
 * handler elsewhere depends on an equal one being built anew.
 */
#include "core/Delegate.h"
#include "core/ObjectRef.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using vornel::Delegate;
using vornel::ObjectRef;

struct Base {
  int hits = 0;
  void Hit(int n) { hits += n; }
  virtual void Virt(int n) { hits += n; }
  virtual ~Base() = default;
};
// Counts tenfold, so the total tells which override ran.
struct Derived : Base {
  void Virt(int n) override { hits += 10 * n; }
};
struct Other {
  int value = 0;
};

int g_sum = 0;
void Add(int n) {
  g_sum += n;
}

TEST(Delegate, CallsMembersAndFreeFunctions) {
  Derived d;
  Delegate<void(int)> hit(&d, &Base::Hit);  // a derived object binds to a base method
  Delegate<void(int)> virt(&d, &Base::Virt);
  hit(2);
  virt(1);  // virtual dispatch
  // hit(2) adds 2 and virt(1) adds 10 through the override; had the base version run, the total
  // would be 3.
  EXPECT_EQ(d.hits, 12);
  g_sum = 0;
  Delegate<void(int)> free(&Add);
  free(5);
  // The unary plus turns the captureless lambda into a plain function pointer, the form the
  // delegate takes.
  Delegate<void(int)> lambda(+[](int n) { g_sum += 2 * n; });
  lambda(1);
  EXPECT_EQ(g_sum, 7);
}

TEST(Delegate, IsSmallTriviallyCopyableAndEmptyWhenNullBound) {
  static_assert(sizeof(Delegate<void(int)>) <= 4 * sizeof(void*));
  static_assert(std::is_trivially_copyable_v<Delegate<void(int)>>);
  EXPECT_TRUE(Delegate<void(int)>(static_cast<void (*)(int)>(nullptr)).IsEmpty());
  // A null receiver makes the delegate empty even though a method was given, so IsEmpty is enough
  // to test before a call.
  EXPECT_TRUE(Delegate<void(int)>(static_cast<Base*>(nullptr), &Base::Hit).IsEmpty());
  EXPECT_FALSE(Delegate<void(int)>(&Add).IsEmpty());
}

TEST(Delegate, EqualityIsSameReceiverAndSameMethod) {
  Base a, b;
  using D = Delegate<void(int)>;
  EXPECT_EQ(D(&a, &Base::Hit), D(&a, &Base::Hit));
  EXPECT_NE(D(&a, &Base::Hit), D(&b, &Base::Hit));
  EXPECT_NE(D(&a, &Base::Hit), D(&a, &Base::Virt));
  EXPECT_EQ(D(&a, &Base::Virt), D(&a, &Base::Virt));
  EXPECT_EQ(D(&Add), D(&Add));
  EXPECT_NE(D(&Add), D(&a, &Base::Hit));
  EXPECT_EQ(D(), D());
  EXPECT_NE(D(), D(&Add));
}

TEST(ObjectRef, ReadsBackOnlyAsTheStoredType) {
  Other o{4};
  ObjectRef ref = &o;
  ASSERT_NE(ref.Get<Other>(), nullptr);
  EXPECT_EQ(ref.Get<Other>()->value, 4);
  // Const may be added on reading, but the check below shows that it cannot be taken away.
  EXPECT_EQ(ref.Get<const Other>(), &o);
  EXPECT_EQ(ref.Get<Base>(), nullptr);
  EXPECT_TRUE(ref.Is<Other>());

  const Other& c = o;
  ObjectRef constRef = &c;
  EXPECT_EQ(constRef.Get<Other>(), nullptr);  // no const hole
  EXPECT_EQ(constRef.Get<const Other>(), &o);

  Derived d;
  ObjectRef asDerived = &d;
  EXPECT_EQ(asDerived.Get<Base>(), nullptr);  // exact type only
  // The static type at the conversion is what counts: the same object is readable as Base once it
  // is passed as a Base pointer.
  ObjectRef asBase = static_cast<Base*>(&d);
  EXPECT_NE(asBase.Get<Base>(), nullptr);

  ObjectRef none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Get<Other>(), nullptr);
  // A typed null pointer equals the default reference, so its type is not kept.
  EXPECT_EQ(ObjectRef(static_cast<Other*>(nullptr)), none);
  EXPECT_EQ(ObjectRef(&o), ref);
}

}  // namespace
