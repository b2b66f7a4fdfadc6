// The whole program under a monkey: a seeded random sequence of user actions
// on the Settings program's main window and on the demo host, every
// invariant checked after every action. CI runs a short sequence; a longer
// one runs with MONKEY_ACTIONS (actions per seed) and MONKEY_SEEDS (seeds,
// separated by commas), e.g. MONKEY_ACTIONS=100000 MONKEY_SEEDS=1,2,3,4,5.

#include "monkey/DemoHostMonkey.h"
#include "monkey/Monkey.h"
#include "monkey/WindowMonkey.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr long long ShortRun = 2000;

std::vector<std::uint32_t> Seeds()
{
    std::vector<std::uint32_t> seeds;
    for (const QByteArray& seed : qgetenv("MONKEY_SEEDS").split(','))
        if (!seed.trimmed().isEmpty())
            seeds.push_back(seed.trimmed().toUInt());
    return seeds.empty() ? std::vector<std::uint32_t>{1} : seeds;
}

long long Actions()
{
    bool given = false;
    const long long actions = qEnvironmentVariableIntValue("MONKEY_ACTIONS", &given);
    return given ? actions : ShortRun;
}

void RunEachSeed(const TSessionFactory& NewSession)
{
    for (std::uint32_t seed : Seeds()) {
        const TMonkeyReport report = RunMonkey(NewSession, seed, Actions());
        std::cout << report.Text().toStdString() << std::endl;
        EXPECT_TRUE(report.Passed()) << report.Text().toStdString();
    }
}

TEST(MonkeyTest, TheMainWindowHoldsUnderRandomUse)
{
    RunEachSeed([](std::uint32_t Seed) { return std::make_unique<TWindowMonkey>(Seed); });
}

TEST(MonkeyTest, TheDemoHostHoldsUnderRandomUse)
{
    RunEachSeed([](std::uint32_t Seed) { return std::make_unique<TDemoHostMonkey>(Seed); });
}

} // namespace
