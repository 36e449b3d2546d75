// The shared register frame of the overprint documents, with a family of
// its own (the diploma list on the wire, answered here): cards built as
// they scroll into view, a refresh with the same rows keeping the built
// cards and the scroll while passing the busy state on, a filter rebuilding
// them, every card at once for a family without a row height, F5, and a
// load awaited across a vanished session ending with the list asked again.
#include "core/net/api_service.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "test_env.h"
#include "ui/overprint/register_list_screen.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QToolButton>
#include <memory>

namespace {

const QString kApi = QStringLiteral("/cataloage/api/velatro3/diplome/diplome_api.php");

class ProbaRegister : public RegisterListScreen {
public:
    ProbaRegister(AppContext &ctx, int rowHeight)
        : RegisterListScreen(ctx,
                             {.screenName = QStringLiteral("probaScreen"),
                              .prefix = QStringLiteral("pr"),
                              .title = QStringLiteral("Probă"),
                              .reloadIcon = QStringLiteral("refresh"),
                              .rowsKey = QStringLiteral("diplome"),
                              .countNoun = QStringLiteral("rânduri"),
                              .countSingular = QStringLiteral("rând"),
                              .emptyText = QStringLiteral("Nimic."),
                              .rowHeight = rowHeight},
                             nullptr)
    {
        addTitleBar({{"prActiune", "refresh", "Acțiune", [this] { setBusy(!busy()); }}});
        addPersonFrame(mainButton(QStringLiteral("upload"), QStringLiteral("Adaugă"), QStringLiteral("prAdauga")),
                       QStringLiteral("ex"), QStringLiteral("search"), {});
        refresh();
        _load();
    }
    QList<int> _filtrate() const override
    {
        QList<int> out;
        for (int i = 0; i < rows().size(); ++i)
            if (numeComplet(rows()[i]).contains(searchText()))
                out << i;
        return out;
    }
    using RegisterListScreen::setBusy;

protected:
    QCoro::Task<json::object> listRequest(ApiService &api, qint64 an, const std::optional<QString> &session) override
    {
        return api.diplomeListaVerificata(an, session);
    }
    QWidget *card(int row) override
    {
        return personCard(row, {.css = QString(), .margins = QMargins(), .icon = QPixmap(), .subtitle = QStringLiteral("-")},
                          {{"X", "close", "prSterge", "Șterge", Qt::red, false, [] {}}});
    }
};

QByteArray listOf(int n, const char *sessions = R"(["iunie 2026"])")
{
    QByteArray rows;
    for (int i = 0; i < n; ++i) {
        const QString row = QStringLiteral(R"({"id":%1,"nume":"Elev","prenume":"%2","cnp":"1"})");
        rows += (i ? "," : "") + row.arg(i + 1).arg(i, 2, 10, QChar(u'0')).toUtf8();
    }
    return R"({"success":true,"data":{"diplome":[)" + rows + R"(],"sesiuni":)" + sessions + "}}";
}

struct Open {
    GuiFixture f;
    std::unique_ptr<ProbaRegister> s;
    bool ok = false;

    explicit Open(int rowHeight, int rows = 40)
    {
        if (!f.start() || !f.signInSecretar())
            return;
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        f.server().on(kApi, QStringLiteral("lista"), fake::Reply::json(listOf(rows).constData()));
        s = std::make_unique<ProbaRegister>(f.ctx(), rowHeight);
        s->resize(800, 600);
        s->show();
        ok = loaded() && TestWait::until([&] { return built() > 0; });
    }
    bool loaded()
    {
        return TestWait::until([&] { return !s->loading(); });
    }
    int built() const { return int(s->findChildren<QFrame *>(QStringLiteral("prCard")).size()); }
    QListView *list() const { return s->findChild<QListView *>(QStringLiteral("prLista")); }
};

// Marks `done` once the awaited load has ended.
QCoro::Task<void> loadThenMark(ProbaRegister *s, bool *done)
{
    auto load = s->_load();
    co_await std::move(load);
    *done = true;
}

} // namespace

class TestRegisterList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void cardsAsTheyScrollAndSameRowsKept()
    {
        Open o(60);
        QVERIFY(o.ok);
        // 600 px show about ten rows of 60: the others wait until they scroll into view.
        const int first = o.built();
        QVERIFY2(first < 20, qPrintable(QString::number(first)));
        o.list()->verticalScrollBar()->setValue(o.list()->verticalScrollBar()->maximum());
        QVERIFY(TestWait::until([&] {
            for (QFrame *c : o.s->findChildren<QFrame *>(QStringLiteral("prCard")))
                if (c->property("rand").toInt() == 39)
                    return true;
            return false;
        }));
        // Busy: the same rows stay (no rebuild, no jump), their buttons and the bar's wait.
        const int scrolled = o.list()->verticalScrollBar()->value();
        QPointer<QFrame> card = o.s->findChild<QFrame *>(QStringLiteral("prCard"));
        o.s->setBusy(true);
        QVERIFY(TestWait::settled(o.f));
        QVERIFY(card);
        QCOMPARE(o.list()->verticalScrollBar()->value(), scrolled);
        QVERIFY(!card->findChild<QToolButton *>(QStringLiteral("prSterge"))->isEnabled());
        QVERIFY(!o.s->findChild<QToolButton *>(QStringLiteral("prActiune"))->isEnabled());
        QVERIFY(!o.s->findChild<QToolButton *>(QStringLiteral("prReincarca"))->isEnabled());
        o.s->setBusy(false);
        QVERIFY(card->findChild<QToolButton *>(QStringLiteral("prSterge"))->isEnabled());
        // Other rows: the cards are built again.
        QVERIFY(o.f.type(QStringLiteral("prCauta"), QStringLiteral("Elev 39")));
        QVERIFY(TestWait::until([&] { return !card; }));
        QVERIFY(TestWait::until([&] { return o.built() == 1; }));
        QVERIFY(o.s->findChild<QLabel *>(QStringLiteral("prHeader"))->text().endsWith(QStringLiteral(" • 40 de rânduri")));
    }

    // The header counts as Romanian does: "1 rând", "20 de rânduri".
    void headerCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("tail");
        QTest::newRow("one") << 1 << " • 1 rând";
        QTest::newRow("twenty") << 20 << " • 20 de rânduri";
    }
    void headerCount()
    {
        QFETCH(int, rows);
        QFETCH(QString, tail);
        Open o(0, rows);
        QVERIFY(o.ok);
        const QString header = o.s->findChild<QLabel *>(QStringLiteral("prHeader"))->text();
        QVERIFY2(header.endsWith(tail), qPrintable(header));
    }

    void everyCardAtOnceWithoutARowHeight()
    {
        Open o(0);
        QVERIFY(o.ok);
        QCOMPARE(o.built(), 40);
        QVERIFY(!o.list());
        // F5 asks the list again.
        const int n = o.f.server().count(QStringLiteral("lista"));
        o.s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o.s.get()));
        QTest::keyClick(o.s.get(), Qt::Key_F5);
        QVERIFY(TestWait::until([&] { return o.f.server().count(QStringLiteral("lista")) == n + 1; }));
    }

    void anAwaitedLoadEndsWithTheListAskedAgain()
    {
        Open o(60, 3);
        QVERIFY(o.ok);
        QVERIFY(TestWait::until([&] { return o.s->sessions() == QStringList{QStringLiteral("iunie 2026")}; }));
        o.s->setSessionFilter(QStringLiteral("iunie 2026"));
        QVERIFY(o.loaded());
        // The session is gone: the second answer, held until asked, is the one the awaited load ends with.
        auto held = std::make_unique<QObject>();
        o.f.server().onQueue(kApi, QStringLiteral("lista"),
                             {fake::Reply::json(listOf(1, "[]").constData()),
                              fake::Reply::json(listOf(5, "[]").constData()).until(held.get())});
        const int n = o.f.server().count(QStringLiteral("lista"));
        bool done = false;
        loadThenMark(o.s.get(), &done);
        QVERIFY(TestWait::until([&] { return o.f.server().count(QStringLiteral("lista")) == n + 2; }));
        QVERIFY(!done);
        held.reset();
        QVERIFY(TestWait::until([&] { return done; }));
        QCOMPARE(o.f.server().count(QStringLiteral("lista")), n + 2);
        QVERIFY(!o.f.server().last(QStringLiteral("lista"))->hasQuery("sesiunea"));
        QVERIFY(!o.s->sessionFilter());
        QCOMPARE(o.s->rows().size(), 5);
        QVERIFY(!o.s->loading());
    }
};

QTEST_MAIN(TestRegisterList)
#include "test_register_list.moc"
