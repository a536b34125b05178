/*
 * Pins how the short and the full name of a type are spelled.
 */
#include "Engine/Core/TypeName.h"

#include <gtest/gtest.h>

namespace Outer::Inner {
struct Settings {};
template <typename T>
struct Holder {};
}  // namespace Outer::Inner

namespace Engine {
namespace {

TEST(TypeNameTest, shortNameDropsNamespacesButKeepsTemplateArguments) {
    EXPECT_EQ(ShortTypeName<Outer::Inner::Settings>(), "Settings");
    EXPECT_EQ(FullTypeName<Outer::Inner::Settings>(), "Outer::Inner::Settings");
    // Only the outer type loses its namespaces. Cutting at the last "::" would leave "Settings>"
    // here.
    EXPECT_EQ(ShortTypeName<Outer::Inner::Holder<Outer::Inner::Settings>>(), "Holder<Outer::Inner::Settings>");
}

}  // namespace
}  // namespace Engine
