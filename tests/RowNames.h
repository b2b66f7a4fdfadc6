#pragma once
// Parameterised tests take their names from their rows' Name fields, so each
// case reads as what it checks and is named the same on every run.

#include <gtest/gtest.h>
#include <string>

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& Info) const
    {
        return Info.param.Name;
    }
};
