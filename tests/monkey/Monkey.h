#pragma once
// The monkey: a long seeded random sequence of user actions fired at a fresh
// window through real Qt events, the window's invariants checked after every
// action. A failing run is replayed, prefix by prefix, from a fresh window
// to find the shortest sequence that still fails.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// One action: its kind, and a random number that picks its target and
// details among what the window shows at that moment.
struct TMonkeyStep {
    int Kind;
    std::uint32_t Choice;
};

// A fresh window and the user's hands on it.
class TMonkeySession {
public:
    struct TActionKind {
        const char* Name;
        int Weight;
    };

    virtual ~TMonkeySession() = default;
    virtual std::span<const TActionKind> Kinds() const = 0;
    // Says what it did, for the report of a failing run.
    virtual QString Perform(const TMonkeyStep& Step) = 0;
    // Every invariant that no longer holds; Checked grows by how many were looked at.
    virtual QStringList Broken(long long& Checked) = 0;
};

using TSessionFactory = std::function<std::unique_ptr<TMonkeySession>(std::uint32_t Seed)>;

struct TMonkeyReport {
    std::uint32_t Seed = 0;
    long long Actions = 0;
    long long Checks = 0;
    double Seconds = 0;
    // Of a failing run: the actions run up to the first broken invariant,
    // the shortest prefix whose replay from a fresh window fails (0 when
    // no replay fails again), what it broke and its last actions.
    long long FailedAfter = 0;
    long long ShortestPrefix = 0;
    QStringList Broken;
    QStringList LastActions;

    bool Passed() const { return Broken.isEmpty(); }
    QString Text() const;
};

// Runs Actions steps drawn from Seed on a window NewSession makes.
TMonkeyReport RunMonkey(const TSessionFactory& NewSession, std::uint32_t Seed, long long Actions);
