#include "Monkey.h"

#include <QElapsedTimer>
#include <exception>
#include <iostream>
#include <random>
#include <vector>

namespace {

// How many of the failing prefix's actions a report lists.
constexpr int ListedActions = 40;
// MONKEY_TRACE set: every action is told as it is done.
const bool Traced = qEnvironmentVariableIsSet("MONKEY_TRACE");

std::vector<TMonkeyStep> DrawSteps(std::span<const TMonkeySession::TActionKind> Kinds, std::uint32_t Seed,
                                   long long Count)
{
    std::vector<int> weights;
    for (const auto& kind : Kinds)
        weights.push_back(kind.Weight);
    std::mt19937 random(Seed);
    std::discrete_distribution<int> pickKind(weights.begin(), weights.end());
    std::vector<TMonkeyStep> steps(static_cast<size_t>(Count));
    for (TMonkeyStep& step : steps) {
        step.Kind = pickKind(random);
        step.Choice = std::uint32_t(random());
    }
    return steps;
}

struct TPlayed {
    long long Run = 0;
    long long Checks = 0;
    QStringList Broken;
    QStringList Done;
};

// Plays the steps on a fresh window until an invariant breaks; a step that
// throws breaks one too.
TPlayed Play(const TSessionFactory& NewSession, std::uint32_t Seed, std::span<const TMonkeyStep> Steps,
             bool KeepLog)
{
    TPlayed played;
    std::unique_ptr<TMonkeySession> session = NewSession(Seed);
    played.Broken = session->Broken(played.Checks);
    for (const TMonkeyStep& step : Steps) {
        if (!played.Broken.isEmpty())
            break;
        QString done;
        try {
            done = session->Perform(step);
            played.Broken = session->Broken(played.Checks);
        } catch (const std::exception& e) {
            played.Broken << QStringLiteral("an exception escaped: %1").arg(QString::fromLocal8Bit(e.what()));
        }
        ++played.Run;
        if (Traced)
            std::cerr << played.Run << ' ' << done.toStdString() << std::endl;
        if (KeepLog)
            played.Done << QStringLiteral("%1 %2").arg(played.Run).arg(done);
    }
    return played;
}

} // namespace

TMonkeyReport RunMonkey(const TSessionFactory& NewSession, std::uint32_t Seed, long long Actions)
{
    TMonkeyReport report;
    report.Seed = Seed;
    QElapsedTimer clock;
    clock.start();
    const std::vector<TMonkeyStep> steps = DrawSteps(NewSession(Seed)->Kinds(), Seed, Actions);
    const TPlayed run = Play(NewSession, Seed, steps, false);
    report.Actions = run.Run;
    report.Checks = run.Checks;
    report.Seconds = double(clock.elapsed()) / 1000;
    if (run.Broken.isEmpty())
        return report;
    report.FailedAfter = run.Run;
    report.Broken = run.Broken;
    // A prefix that fails makes every longer one fail: halve the range of
    // lengths between the longest that passes and the shortest that fails.
    long long passes = -1, fails = run.Run;
    while (fails - passes > 1) {
        const long long middle = (passes + fails + 1) / 2;
        if (Play(NewSession, Seed, std::span(steps).first(size_t(middle)), false).Broken.isEmpty())
            passes = middle;
        else
            fails = middle;
    }
    const TPlayed shortest = Play(NewSession, Seed, std::span(steps).first(size_t(fails)), true);
    if (shortest.Broken.isEmpty())
        return report;
    report.ShortestPrefix = shortest.Run;
    report.Broken = shortest.Broken;
    report.LastActions = shortest.Done.mid(std::max<qsizetype>(0, shortest.Done.size() - ListedActions));
    return report;
}

QString TMonkeyReport::Text() const
{
    QString text = QStringLiteral("seed %1: %2 actions, %3 invariants checked, %4 s")
                       .arg(Seed)
                       .arg(Actions)
                       .arg(Checks)
                       .arg(Seconds, 0, 'f', 1);
    if (Passed())
        return text;
    text += QStringLiteral("\nbroken after action %1: %2").arg(FailedAfter).arg(Broken.join(QStringLiteral("; ")));
    if (ShortestPrefix == 0)
        return text + QStringLiteral("\nno replay from a fresh window failed again");
    return text + QStringLiteral("\nshortest failing prefix: %1 actions (seed %2), ending with:\n  %3")
                      .arg(ShortestPrefix)
                      .arg(Seed)
                      .arg(LastActions.join(QStringLiteral("\n  ")));
}
