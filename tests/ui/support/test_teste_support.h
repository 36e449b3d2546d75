/*
 * Opens the teacher's tests workspace and lets a test script and count the requests it makes.
 * openWorkspace signs the sample teacher in and navigates, and pageOf then gives the workspace's
 * current page under its own type. The counters match path and action together, so requests of the
 * same action on the two endpoints stay apart; waitOn polls that count. question and generated
 * build the JSON of a scripted answer.
 */
#pragma once
// Shared steps of the tests-page screen tests: the sample teacher signed in,
// the workspace opened from the home, its tab pages, the two endpoints and
// a few server answers the tests script.
#include "test_cadre_support.h"

#include "modules/teste/screens/chestionare_screen.h"
#include "modules/teste/screens/teste_common.h"

#include <QTabBar>

namespace teste_test {
using namespace cadre_test;
namespace bj = boost::json;

inline const QString kTeste = QStringLiteral("/cataloage/api_cadre/ai_chestionar_v3.php");
inline const QString kSatisfactie = QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php");

inline ChestionareScreen *openWorkspace(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    TeacherNav::openModule(QStringLiteral("chestionare"));
    // Null both when the sign-in failed and when the screen did not come up in time, so callers
    // check one result.
    return waitTop<ChestionareScreen>(f);
}

template<typename T>
T *pageOf(ChestionareScreen *ws)
{
    return ws ? qobject_cast<T *>(ws->page()) : nullptr;
}

inline int countOn(fake::Server &s, const QString &path, const QString &action)
{
    int n = 0;
    for (const fake::Request &r : s.requests())
        n += r.path == path && r.action() == action ? 1 : 0;
    return n;
}

// The walk goes on past a match, so the latest request wins; null when nothing matched.
inline const fake::Request *lastOn(fake::Server &s, const QString &path, const QString &action)
{
    const fake::Request *found = nullptr;
    for (const fake::Request &r : s.requests()) {
        if (r.path == path && r.action() == action)
            found = &r;
    }
    return found;
}

// Requests already in the log count too: with one logged before, waiting for the next takes
// atLeast = 2.
inline bool waitOn(fake::Server &s, const QString &path, const QString &action, int atLeast = 1, int timeoutMs = 5000)
{
    return TestWait::until([&] { return countOn(s, path, action) >= atLeast; }, timeoutMs);
}

// A generated question with `n` variants, the first correct.
inline bj::object question(const char *tip, int n, bool formula = false, bool diagram = false)
{
    bj::array v;
    for (int i = 0; i < n; ++i)
        v.push_back(bj::object{
            {"text", "v" + std::to_string(i + 1)}, {"are_formula", false}, {"formula_latex", ""}, {"este_corecta", i == 0}});
    // Each flag moves together with its text: formula = true sends "x^2", false sends an empty
    // string.
    return bj::object{{"enunt", "Enunț"},
                      {"are_formula", formula},
                      {"formula_latex", formula ? "x^2" : ""},
                      {"necesita_diagrama", diagram},
                      {"descriere_diagrama", diagram ? "Un cerc" : ""},
                      {"svg_diagrama", diagram ? "<svg/>" : ""},
                      {"tip_intrebare", tip},
                      {"punctaj", 1.5},
                      {"variante", v}};
}

inline fake::Reply generated(const bj::array &questions)
{
    return fake::Reply::ok(bj::object{{"intrebari", questions}});
}

} // namespace teste_test
