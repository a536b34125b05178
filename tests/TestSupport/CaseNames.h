#pragma once
// Readable names for the cases of a table test, so the test list and a failure say which
// case ran ("Sides/EnclosedAddOnTest.revealed/iceLeftEnclosureRight") instead of an index.
//
//     INSTANTIATE_TEST_SUITE_P(Sides, EnclosedAddOnTest, ::testing::Values(...),
//                              TestSupport::NameFrom<&EnclosureCase::description>{});
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace TestSupport {

// Free text as a test name: "half-offset ice left" -> "halfOffsetIceLeft". Letters and digits
// are kept, every other character starts a new word.
inline std::string TestNameOf(std::string_view text) {
    std::string name;
    bool newWord = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte)) {
            name += newWord && !name.empty() ? static_cast<char>(std::toupper(byte)) : c;
            newWord = false;
        } else {
            newWord = true;
        }
    }
    return name.empty() ? "unnamed" : name;
}

// A name generator taking the case's name from one of its text members.
template <auto Member>
struct NameFrom {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestNameOf(info.param.*Member);
    }
};

}  // namespace TestSupport
