#pragma once
// The name of a case of a table, as a parameterised test names it: its `name` with every
// character other than a letter or a digit turned into '_' ("the coil's least" becomes
// "the_coil_s_least"). A table's cases as tests of their own run side by side and are told
// apart by name.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char* c = info.param.name; *c != 0; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
        }
        return name;
    }
};
