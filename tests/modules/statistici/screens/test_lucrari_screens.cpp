// The worksheets against the sample platform, signed in as the secretariat:
// the list (banner, labels, locked entries, an error), the grid's wire
// (structure, each list once in column order, the unit's rows; save bodies
// with renamed and extra keys, rows in order, deleted rows absent), the
// keyboard (arrows, the kept column, Enter), auto-saves and their failure,
// the final save (problems, refusal), leaving with unsent changes, the cell
// editors, a read-only worksheet, a bad route id, and the export read back.
// VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "documents/xlsx/xlsx_reader.h"
#include "private_file_check.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "modules/statistici/lucrare_salvare.h"
#include "modules/statistici/screens/lucrare_detail_screen.h"
#include "modules/statistici/screens/lucrare_grid.h"
#include "modules/statistici/screens/lucrari_screen.h"
#include "ui/dialogs.h"
#include "ui/router.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace {
// One action name serves both loading and saving, so the tests tell a save from a load by the
// request's method and not by its name.
const QString kAction = QStringLiteral("lucrare_date");

// Pictures at the two window sizes the screens must fit.
void shots(GuiFixture &f, const QString &name)
{
    // A normal run returns here before any resize, so the pictures cannot change the layout that
    // the other checks see.
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    const QSize before = f.window().size();
    for (const QSize &sz : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(sz);
        // The width goes into the name, so "lucrare_grid" gives "lucrare_grid_1366" and
        // "lucrare_grid_800".
        f.shot(name + u'_' + QString::number(sz.width()));
    }
    // The old size comes back because the callers go on clicking in the same window after the
    // pictures.
    f.window().resize(before);
}

// A signed-in application standing on one worksheet, with helpers to reach its cells, keys and
// saves. The constructor cannot fail a test, so it returns early with `s` null, and every test
// checks `o.s` before anything else. `s` is a plain pointer to a screen that the application owns;
// once a test has left the worksheet, it looks just at the location, the window and `posts()`.
struct Grid {
    GuiFixture f;
    LucrareDetailScreen *s = nullptr;

    explicit Grid(const QString &id = QStringLiteral("31"), bool readonly = false, bool wait = true)
    {
        if (!f.start() || !f.signInSecretar())
            return;
        // The school year arrives after sign-in, and the list asks for its entries by that year's
        // id, so nothing is opened before one is selected.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }))
            return;
        // Sign-in traffic is dropped here, so the request order and counts in the tests start with
        // the opening of the list.
        f.server().clearRequests();
        // The list is opened first and the worksheet pushed on top of it, which is why leaving the
        // worksheet lands on "/lucrari" and not on the menu.
        f.open(QStringLiteral("/lucrari"));
        // The title and the lock come from the route and not from the server. Worksheet 32 is
        // locked in the list, yet it opens for writing here when `readonly` is false. The title
        // also turns up in the suggested export name.
        QVariantMap extra{{QStringLiteral("titlu"), QStringLiteral("Situația burselor")}, {QStringLiteral("readonly"), readonly}};
        f.push(QStringLiteral("/lucrari/") + id, extra);
        // A screen that never loads leaves `s` null, and the test fails on it.
        if (!TestWait::until([&] { return (s = f.findType<LucrareDetailScreen>()) != nullptr; }) || !wait)
            return;
        // A screen still loading at the timeout counts as a failed setup, so the pointer is
        // cleared again.
        if (!TestWait::until([&] { return !s->loading(); }))
            s = nullptr;
    }
    LucrareModel *m() const { return s->model(); }
    LucrareGridView *g() const { return s->grid(); }
    QList<const fake::Request *> posts()
    {
        // The pointers refer to the requests held by the server, so the list is built again on
        // each call; don't keep one across `clearRequests()` or further traffic.
        QList<const fake::Request *> out;
        for (const fake::Request &r : f.server().requests())
            if (r.action() == kAction && r.method == "POST")
                out << &r;
        return out;
    }
    // The view column of the used column whose number is n.
    int colOf(int n) const
    {
        // Column numbers have gaps, and view column 0 holds the row number. With the numbers 1, 2,
        // 5, 6 and so on, number 5 has index 2 and gives view column 3. Model calls that count
        // without the row number column, such as `eroare()`, need this value minus one.
        for (int c = 0; c < m()->coloane().size(); ++c)
            if (m()->coloane()[c].numar == n)
                return c + 1;
        return -1;
    }
    // Puts the cell current (as a click would) and gives its open editor.
    QWidget *edit(int row, int n)
    {
        // Making a cell current in another row selects that row and sends an auto-save, while a
        // cell in the row already selected sends nothing. Tests that count saves rely on this. The
        // result is null when no editor opens, as in a read-only worksheet.
        g()->setFocus();
        g()->setCurrentIndex(m()->index(row, colOf(n)));
        QApplication::processEvents();
        return current();
    }
    QWidget *current() const
    {
        // The cast is unchecked: it holds as long as the grid keeps a `LucrareDelegate` as its
        // item delegate.
        auto *d = static_cast<LucrareDelegate *>(g()->itemDelegate());
        return d->current();
    }
    void key(int k)
    {
        // The key goes to whatever has the focus, as a real one would, so it may reach the open
        // cell editor first and the grid after it. The grid is the fallback when nothing has the
        // focus.
        QWidget *w = QApplication::focusWidget();
        QTest::keyClick(w ? w : g(), Qt::Key(k));
        QApplication::processEvents();
    }
    QString status() const { return s->findChild<QLabel *>(QStringLiteral("lucrareStatus"))->text(); }
    static QString rowText(const fake::Request *r, int row, const char *k)
    {
        // `row` counts from 0 in the order sent, and `k` is the key as it stands on the wire, such
        // as "D1" or "id_rand".
        const json::array &rows = r->bodyValue("rows")->as_array();
        return jr::text(jr::member(&rows.at(size_t(row)), k));
    }
};
} // namespace

// Each test builds its own application and fake server, so requests and edits don't carry over.
// The scripted dialog answers, the clock and the process runner are global and have to be put
// back.
class TestLucrariScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every test and every data row, also after a failed one, so an unused
    // dialog answer or a fixed clock cannot leak into the next.
    void cleanup()
    {
        Dialogs::clearAnswers();
        Clock::setForTests({});
    }

    void listFromTheIsjTile()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        QVERIFY(TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }));
        f.open(QStringLiteral("/grup-isj"));
        QAbstractButton *tile = nullptr;
        // The tile is accepted once it is both shown and enabled, since a click on a disabled
        // button would do nothing.
        QVERIFY(TestWait::until([&] {
            for (QAbstractButton *b : f.window().findChildren<QAbstractButton *>())
                if (GuiFixture::isShown(b) && b->isEnabled() && b->text().contains(QStringLiteral("Lucrări")))
                    tile = b;
            return tile != nullptr;
        }));
        // Cleared just before the click, so the single list request counted below can come from
        // nothing but the tile.
        f.server().clearRequests();
        GuiFixture::click(tile);
        QVERIFY(f.waitForLocation(QStringLiteral("/lucrari")));
        const fake::Request *r = f.waitForRequest(QStringLiteral("lucrari"));
        QVERIFY(r);
        QCOMPARE(r->queryValue(QStringLiteral("id_an_scolar")), QString::number(f.ctx().anScolar().state().idSelectat));
        auto *s = f.findType<LucrariScreen>();
        auto *view = s->findChild<QTableView *>(QStringLiteral("lucrariLista"));
        QTRY_COMPARE(view->model()->rowCount(), 3);
        QCOMPARE(f.server().count(QStringLiteral("lucrari")), 1);
        auto *open = s->findChild<QPushButton *>(QStringLiteral("lucrariDeschide"));
        auto *banner = s->findChild<QLabel *>(QStringLiteral("lucrariBannerText"));
        QCOMPARE(banner->text(), QStringLiteral("Selectați o lucrare"));
        QVERIFY(!open->isEnabled());
        shots(f, QStringLiteral("lucrari_lista"));

        // What one click on a row must do to the banner and to the open button, whose label tells
        // a writable entry from a locked one.
        struct Case {
            int row;
            QString banner;
            QString button;
        };
        const QList<Case> cases{
            {0, QStringLiteral("Lucrare postată de: ISJ Bacău — insp. Maria Popa"), QStringLiteral("Deschid Lucrarea")},
            {1, QStringLiteral("Lucrare blocată (citire) — postată de: ISJ Bacău — insp. Dan Ionescu"),
             QStringLiteral("Vizualizez Lucrarea")},
            // No author: the banner still asks, yet the entry opens.
            {2, QStringLiteral("Selectați o lucrare"), QStringLiteral("Deschid Lucrarea")},
        };
        for (const Case &c : cases) {
            // A real click in the middle of the cell, so the selection passes through the view's
            // own mouse handling.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(c.row, 1)).center());
            QCOMPARE(banner->text(), c.banner);
            QCOMPARE(open->text(), c.button);
            QVERIFY(open->isEnabled());
        }
        // The loop ended on row 2, so the locked row is selected again for the picture and for
        // Enter.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 1)).center());
        shots(f, QStringLiteral("lucrari_blocata"));
        // Enter opens the selected one; the locked one read-only.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(f.waitForLocation(QStringLiteral("/lucrari/32")));
        LucrareDetailScreen *d = nullptr;
        QVERIFY(TestWait::until([&] { return (d = f.findType<LucrareDetailScreen>()) != nullptr && !d->loading(); }));
        // No flag is passed by the test this time: the lock has to travel from the list entry to
        // the worksheet by itself.
        QVERIFY(d->model()->readonly());
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("lucrareAdaug")));
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("lucrareIesire"))->text(), QStringLiteral("Închide"));
        // No dialog answer is prepared, because leaving a read-only worksheet must not ask
        // anything.
        f.router().pop();
        QVERIFY(f.waitForLocation(QStringLiteral("/lucrari")));
        // The list stayed alive under the worksheet: the label is the same object, the selection
        // is kept, and the count below shows no second request.
        QCOMPARE(banner->text(), cases[1].banner);
        QCOMPARE(f.server().count(QStringLiteral("lucrari")), 1);
    }

    void listError()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        // The reply reports success but carries no list. The screen has to treat that as an error
        // and not as an empty list.
        f.server().on(SamplePlatform::secretariat, QStringLiteral("lucrari"), fake::Reply::json(R"({"success":true})"));
        f.open(QStringLiteral("/lucrari"));
        LucrariScreen *s = nullptr;
        QVERIFY(TestWait::until([&] { return (s = f.findType<LucrariScreen>()) != nullptr; }));
        QTRY_VERIFY(f.find(QStringLiteral("lucrariEroare")));
        QVERIFY(!f.text(QStringLiteral("lucrariEroareText")).isEmpty());
        QVERIFY(f.click(QStringLiteral("lucrariEroareInchide")));
        QTRY_VERIFY(!f.find(QStringLiteral("lucrariEroare")));
        // "Ieșire" with nothing below goes to the menu.
        QVERIFY(f.click(QStringLiteral("lucrariIesire")));
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
    }

    void loadOnTheWire()
    {
        Grid o;
        QVERIFY(o.s);
        // Comparing the whole sequence checks order and count together: a list fetched twice, or
        // the rows asked for before the structure, would change it.
        QStringList seen;
        for (const fake::Request &r : o.f.server().requests()) {
            const QString a = r.action();
            if (a == QLatin1String("lucrare_structura"))
                seen << a + u':' + r.queryValue(QStringLiteral("id_lucrare"));
            else if (a == QLatin1String("listele"))
                seen << a + u':' + r.queryValue(QStringLiteral("id_baza0"));
            else if (a == kAction)
                seen << a + u':' + r.queryValue(QStringLiteral("id_lucrare")) + u'/' + r.queryValue(QStringLiteral("id_unitate"));
        }
        QCOMPARE(seen, (QStringList{"lucrare_structura:31", "listele:5", "listele:6", "lucrare_date:31/101"}));
        QList<int> numbers;
        for (const Lucrare::Coloana &c : o.m()->coloane())
            numbers << c.numar;
        // Numbers 3 and 4 are missing because the worksheet doesn't use them, so a column's number
        // is not its position.
        QCOMPARE(numbers, (QList<int>{1, 2, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(o.status(), QStringLiteral("3 înregistrări"));
        // View column 0 is the row number, which is why it is asked for directly and not through
        // `colOf()`.
        QCOMPARE(o.g()->columnWidth(0), 46);
        QCOMPARE(o.g()->columnWidth(o.colOf(1)), 140);
        QCOMPARE(o.g()->columnWidth(o.colOf(9)), 160);
        // D12 won over d12; an outside list value shows "...".
        QCOMPARE(o.m()->index(1, o.colOf(12)).data().toString(), QStringLiteral("CNP de verificat"));
        // The dots are display text alone. The stored value is "Excelență", and it goes to the
        // server and into the export unchanged.
        QCOMPARE(o.m()->index(1, o.colOf(9)).data().toString(), QStringLiteral("..."));
        QCOMPARE(o.m()->index(0, o.colOf(9)).data().toString(), QStringLiteral("Merit")); // the list's " Merit " comes trimmed
        shots(o.f, QStringLiteral("lucrare_grid"));
    }

    void keyboardAndAutoSaves()
    {
        Grid o;
        QVERIFY(o.s);
        o.g()->setFocus();
        // Arrow down with nothing selected takes the first row; the first click sends.
        o.key(Qt::Key_Down);
        // The selection changes at once, but the save it starts is asynchronous, so the count
        // below is waited for.
        QCOMPARE(o.m()->selected(), std::optional<int>(0));
        QTRY_COMPARE(o.posts().size(), 1);
        QCOMPARE(o.status(), QStringLiteral("3 înregistrări • Rândul 1 din 3 selectat"));
        // The column is kept: from the IBAN cell down lands in IBAN again.
        QWidget *e = o.edit(0, 6);
        QVERIFY(qobject_cast<LucrareTextEditor *>(e));
        // `currentColumn()` counts used columns without the row number column, hence the minus
        // one.
        QCOMPARE(o.s->currentColumn(), o.colOf(6) - 1);
        o.key(Qt::Key_Down);
        QTRY_COMPARE(o.m()->selected(), std::optional<int>(1));
        QTRY_COMPARE(o.g()->currentIndex().column(), o.colOf(6));
        QTRY_COMPARE(o.posts().size(), 2);
        // A list cell has no focus of its own: the kept column stays the IBAN's.
        o.edit(1, 11);
        o.key(Qt::Key_Up);
        QTRY_COMPARE(o.m()->selected(), std::optional<int>(0));
        QTRY_COMPARE(o.g()->currentIndex().column(), o.colOf(6));
        QTRY_COMPARE(o.posts().size(), 3);
        o.key(Qt::Key_Up); // the first row: nothing
        QCOMPARE(o.m()->selected(), std::optional<int>(0));
        // Enter goes to the next editable cell of the row, then to the next row.
        QWidget *t = o.edit(2, 12);
        // Row 2 was not selected before, so opening its cell is itself the fourth save.
        QTRY_COMPARE(o.posts().size(), 4);
        QVERIFY(t);
        o.key(Qt::Key_Return);
        // The last row's last editable cell: the grid takes the focus, nothing sent.
        QTRY_VERIFY(o.g()->hasFocus());
        // A retrying comparison would pass at once here, so the test waits first to give a stray
        // save time to arrive.
        QTest::qWait(50);
        QCOMPARE(o.posts().size(), 4);
        QTest::keyClick(o.edit(1, 8), Qt::Key_Return);
        // Enter passes over columns 9 to 11, two of them list cells, and lands in 12. From 12, the
        // row's last stop, it goes on to column 1 of the next row.
        QTRY_COMPARE(o.g()->currentIndex().column(), o.colOf(12));
        QTest::keyClick(o.current(), Qt::Key_Return);
        QTRY_COMPARE(o.m()->selected(), std::optional<int>(2));
        QTRY_COMPARE(o.g()->currentIndex().column(), o.colOf(1));
        // Every save sends the whole worksheet, renamed keys and extra keys kept.
        const fake::Request *last = o.posts().last();
        QCOMPARE(last->bodyText("id_lucrare"), QStringLiteral("31"));
        QCOMPARE(last->bodyText("id_unitate"), QStringLiteral("101"));
        // Moving by one row still sends all three rows, so any of these saves is enough to check
        // the whole body.
        QCOMPARE(last->bodyValue("rows")->as_array().size(), size_t(3));
        QCOMPARE(Grid::rowText(last, 0, "id_rand"), QStringLiteral("501"));
        QCOMPARE(Grid::rowText(last, 1, "D12"), QStringLiteral("CNP de verificat"));
        QCOMPARE(Grid::rowText(last, 1, "D9"), QStringLiteral("Excelență"));
        QCOMPARE(Grid::rowText(last, 2, "D2"), QStringLiteral("5010203040053"));
        QVERIFY(!last->bodyValue("rows")->as_array().at(0).as_object().contains("d1"));
    }

    void addDeleteAndFinalSave()
    {
        Grid o;
        QVERIFY(o.s);
        // "Adaug" after bad rows adds without complaint; the new row is selected, nothing sent.
        QVERIFY(o.f.click(QStringLiteral("lucrareAdaug")));
        // Index 3 is the fourth row: a new row goes to the end and is selected there.
        QCOMPARE(o.m()->rows(), 4);
        QCOMPARE(o.m()->selected(), std::optional<int>(3));
        QTRY_VERIFY(qobject_cast<LucrareTextEditor *>(o.current()));
        QTest::keyClicks(o.current(), QStringLiteral("Nou Elev"));
        // Adding a row moves the selection, yet unlike a move by key or click it must not send a
        // save.
        QCOMPARE(o.posts().size(), 0);
        // The problem dialog lists the bad cells by row.
        QVERIFY(o.f.click(QStringLiteral("lucrareSalvare")));
        QWidget *d = o.f.waitForDialog(QStringLiteral("lucrareProbleme"));
        QVERIFY(d);
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lucrareProblemeLista"));
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        // All three problems lie in the second row and come in column order: numbers 2, 5 and 6.
        // The added row has just a name, and its empty cells are not reported.
        QCOMPARE(lines.size(), 3);
        // The text counts rows from 1, so model row 1 reads "Rândul 2".
        QCOMPARE(lines[0], QStringLiteral("Rândul 2, \"CNP\": CNP nu are exact 13 cifre"));
        QVERIFY(lines[1].startsWith(QStringLiteral("Rândul 2, \"Media generală\": Numeric invalid")));
        QCOMPARE(lines[2], QStringLiteral("Rândul 2, \"IBAN\": IBAN invalid (cifre control)"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lucrareProblemeNumar"))->text(), QStringLiteral("3 câmpuri de corectat:"));
        shots(o.f, QStringLiteral("lucrare_probleme"));
        o.f.shot(QStringLiteral("lucrare_probleme_dialog"), d);
        QVERIFY(o.f.click(QStringLiteral("lucrareProblemeOk")));
        // With problems found, the final save stops before the server is asked.
        QCOMPARE(o.posts().size(), 0);
        // The second row goes: no question, the selection keeps its index, nothing sent.
        o.edit(1, 1);
        QTRY_COMPARE(o.m()->selected(), std::optional<int>(1));
        QTRY_COMPARE(o.posts().size(), 1);
        QVERIFY(o.f.click(QStringLiteral("lucrareSterg")));
        QCOMPARE(o.m()->rows(), 3);
        QCOMPARE(o.m()->selected(), std::optional<int>(1));
        // Rows are numbered by position, so the row that moved up to index 1 now shows 2.
        QCOMPARE(o.m()->index(1, 0).data().toInt(), 2);
        QTest::qWait(30);
        QCOMPARE(o.posts().size(), 1);
        // While a save runs the button gives way to "Se salvează...".
        QTRY_VERIFY(!o.s->salvare()->busy());
        // The bad row is gone, so this time the check passes, the worksheet is sent, and success
        // leads back to the list.
        QVERIFY(o.f.click(QStringLiteral("lucrareSalvare")));
        QVERIFY(o.f.waitForLocation(QStringLiteral("/lucrari")));
        // One auto-save from the move to row 1 and one final save; adding, typing and deleting
        // sent nothing.
        QCOMPARE(o.posts().size(), 2);
        const fake::Request *fin = o.posts().last();
        QCOMPARE(fin->bodyValue("rows")->as_array().size(), size_t(3));
        QCOMPARE(Grid::rowText(fin, 0, "D1"), QStringLiteral("Popescu Ana"));
        QCOMPARE(Grid::rowText(fin, 1, "D1"), QStringLiteral("Marin Elena"));
        QCOMPARE(Grid::rowText(fin, 2, "D1"), QStringLiteral("Nou Elev"));
        QCOMPARE(Grid::rowText(fin, 2, "D12"), QString());
        // Ten is the number of used columns. An added row carries one key for each, so a stray or
        // missing key would show here.
        QCOMPARE(fin->bodyValue("rows")->as_array().at(2).as_object().size(), size_t(10));
    }

    void refusedAndFailedSaves()
    {
        Grid o;
        QVERIFY(o.s);
        // The replies are used up in this order: first auto-save refused, second accepted, final
        // save refused. One save too many would shift them, so the steps below must send exactly
        // these three.
        o.f.server().onQueue(SamplePlatform::secretariat, kAction,
                             {fake::Reply::refused(QStringLiteral("Serverul e în mentenanță.")), fake::Reply::ok(),
                              fake::Reply::refused(QStringLiteral("Termenul a expirat."))});
        // A failed auto-save says "nesalvat" until a save succeeds.
        o.edit(0, 1);
        QTRY_COMPARE(o.posts().size(), 1);
        auto *nesalvat = o.s->findChild<QLabel *>(QStringLiteral("lucrareNesalvat"));
        QTRY_VERIFY(nesalvat->isVisible());
        // Nothing was typed, so the unsaved state comes from the failed save alone.
        QVERIFY(o.s->hasUnsavedChanges());
        o.edit(2, 1);
        QTRY_COMPARE(o.posts().size(), 2);
        QTRY_VERIFY(!nesalvat->isVisible());
        // Remove the bad values of row 2, then a refused final save keeps the editor open.
        for (auto [n, v] : {std::pair{2, "5010203040053"}, std::pair{5, "8.5"}, std::pair{6, "RO49AAAA1B31007593840000"}})
            o.m()->setData(o.m()->index(1, o.colOf(n)), QString::fromLatin1(v), Qt::EditRole);
        // The values above were set through the model, which moves no selection and sends no
        // auto-save, so the last queued reply is still there for this click.
        QVERIFY(o.f.click(QStringLiteral("lucrareSalvare")));
        QWidget *err = o.f.waitForDialog(QStringLiteral("lucrareEroare"));
        QVERIFY(err);
        QCOMPARE(err->windowTitle(), QStringLiteral("Eroare la salvare"));
        QVERIFY(err->findChild<QPlainTextEdit *>()->toPlainText().contains(QStringLiteral("Termenul a expirat.")));
        // A refusal keeps the user on the worksheet, and the button comes back once the save has
        // ended, so another try is possible.
        QCOMPARE(o.f.location(), QStringLiteral("/lucrari/31"));
        QTRY_VERIFY(o.f.find(QStringLiteral("lucrareSalvare")));
        QVERIFY(o.f.click(QStringLiteral("lucrareEroareOk")));
    }

    void leavingWithUnsentChanges_data()
    {
        // The choice is the index of the button in the question: 0 saves and leaves, 1 leaves
        // without saving, 2 stays.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("posts");
        QTest::newRow("stay") << 2 << "/lucrari/32" << 0;
        QTest::newRow("discard") << 1 << "/lucrari" << 0;
        QTest::newRow("save") << 0 << "/lucrari" << 1;
    }
    void leavingWithUnsentChanges()
    {
        QFETCH(int, choice);
        QFETCH(QString, location);
        QFETCH(int, posts);
        Grid o(QStringLiteral("32"));
        QVERIFY(o.s);
        // Leaving untouched asks nothing (worksheet 32 opened for writing here).
        QVERIFY(!o.s->hasUnsavedChanges());
        // Row 0 is selected through the model first, so opening its cell is no change of row and
        // no auto-save sends the edit away too early.
        o.m()->setSelected(0);
        QWidget *cell = o.edit(0, 1);
        // End puts the cursor last and drops any selection, so the typed text is added to the old
        // value and doesn't replace it.
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClicks(cell, QStringLiteral(" si TIC"));
        QTRY_VERIFY(o.s->hasUnsavedChanges());
        // From here on, the requests counted are those caused by leaving.
        o.f.server().clearRequests();
        o.f.server().on(SamplePlatform::secretariat, kAction, fake::Reply::ok());
        // The answer has to be set before the click, because the click opens the question.
        Dialogs::setNextChoice(choice);
        QVERIFY(o.f.click(QStringLiteral("lucrareIesire")));
        QVERIFY(o.f.waitForLocation(location));
        // Time for a late save to arrive, without which the two cases expecting none could pass
        // too early.
        QTest::qWait(50);
        QCOMPARE(o.posts().size(), posts);
        // The cell was still open when the question came, so its text must reach the model before
        // the save is built.
        if (posts)
            QCOMPARE(Grid::rowText(o.posts().last(), 0, "D1"), QStringLiteral("Matematică si TIC"));
    }

    // Back (Alt+Left, Esc, the title bar) asks through the router: stay or drop.
    void backAsks()
    {
        Grid o(QStringLiteral("32"));
        QVERIFY(o.s);
        o.m()->setSelected(0);
        QWidget *cell = o.edit(0, 2);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClicks(cell, QStringLiteral("1"));
        QTRY_VERIFY(o.s->hasUnsavedChanges());
        // The first answer refuses, so the route must be unchanged right after `pop()`, without
        // waiting.
        Dialogs::setNextConfirm(false);
        o.f.router().pop();
        QCOMPARE(o.f.location(), QStringLiteral("/lucrari/32"));
        Dialogs::setNextConfirm(true);
        o.f.router().pop();
        QVERIFY(o.f.waitForLocation(QStringLiteral("/lucrari")));
        // Agreeing to leave drops the edit; unlike the exit button's question, this one has no
        // choice that saves.
        QCOMPARE(o.posts().size(), 0);
    }

    // Every way out with a cell just typed asks; "Nu" keeps the screen and the text.
    void everyWayOutAsks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("answer");
        // Five ways out with two answers each give ten rows, named for example "esc_nu" and
        // "esc_da".
        for (const char *way : {"altLeft", "esc", "appBarBack", "window", "route"}) {
            QTest::newRow((QByteArray(way) + "_nu").constData()) << QString::fromLatin1(way) << false;
            QTest::newRow((QByteArray(way) + "_da").constData()) << QString::fromLatin1(way) << true;
        }
    }
    void everyWayOutAsks()
    {
        QFETCH(QString, way);
        QFETCH(bool, answer);
        Grid o(QStringLiteral("32"));
        QVERIFY(o.s);
        o.m()->setSelected(0);
        QWidget *cell = o.edit(0, 1);
        QVERIFY(cell);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClicks(cell, QStringLiteral(" si TIC"));
        QTRY_VERIFY(o.s->hasUnsavedChanges());
        // Qt delivers shortcuts such as Alt+Left to the active window, so the key cases need this
        // before they start.
        o.f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&o.f.window()));
        Dialogs::setNextConfirm(answer);
        if (way == QLatin1String("altLeft") || way == QLatin1String("esc")) {
            // A second Esc when the first one only closes the cell's editor.
            const bool esc = way == QLatin1String("esc");
            for (int k = 0; k < (esc ? 2 : 1) && o.f.location() == QStringLiteral("/lucrari/32"); ++k) {
                // Looked up again for each press, since the first Esc may close the editor that
                // had the focus.
                QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : o.g();
                QTest::keyClick(w, esc ? Qt::Key_Escape : Qt::Key_Left, esc ? Qt::NoModifier : Qt::AltModifier);
                QApplication::processEvents();
            }
        } else if (way == QLatin1String("appBarBack")) {
            QVERIFY(o.f.click(QStringLiteral("appBarBack")));
        } else if (way == QLatin1String("window")) {
            o.f.window().close();
        } else {
            o.f.router().go(QStringLiteral("/meniu"));
        }
        QApplication::processEvents();
        if (!answer) {
            QVERIFY(o.f.window().isVisible());
            QCOMPARE(o.f.location(), QStringLiteral("/lucrari/32"));
            // Staying on the screen is not enough: the typed text must still be in the model.
            QCOMPARE(o.m()->data(o.m()->index(0, o.colOf(1)), Qt::EditRole).toString(), QStringLiteral("Matematică si TIC"));
        } else if (way == QLatin1String("window")) {
            QVERIFY(!o.f.window().isVisible());
        } else {
            // `go()` leads to the route it was given, while the other ways uncover the list under
            // the worksheet.
            QVERIFY(o.f.waitForLocation(way == QLatin1String("route") ? QStringLiteral("/meniu") : QStringLiteral("/lucrari")));
        }
    }

    void readOnly()
    {
        Grid o(QStringLiteral("32"), true);
        QVERIFY(o.s);
        QVERIFY(o.f.find(QStringLiteral("lucrareBlocata")));
        for (const char *absent : {"lucrareAdaug", "lucrareSterg", "lucrareSalvare", "lucrareIndiciu"})
            QVERIFY2(!o.s->findChild<QWidget *>(QString::fromLatin1(absent)), absent);
        o.g()->setFocus();
        o.key(Qt::Key_Down);
        o.key(Qt::Key_Down);
        // The first Down takes row 0 and the second row 1, so rows can still be selected when
        // nothing can be edited.
        QCOMPARE(o.m()->selected(), std::optional<int>(1));
        // The cell is current but no editor opens, which is what keeps the values from being
        // changed.
        QVERIFY(!o.current());
        QVERIFY(o.s->findChild<QWidget *>(QStringLiteral("lucrareContext"))->isVisible());
        QCOMPARE(o.s->findChild<QLabel *>(QStringLiteral("lucrareContextValoare0"))->text(), QStringLiteral("Limba română"));
        QVERIFY(!o.s->hasUnsavedChanges());
        shots(o.f, QStringLiteral("lucrare_citire"));
        QVERIFY(o.f.click(QStringLiteral("lucrareIesire")));
        QVERIFY(o.f.waitForLocation(QStringLiteral("/lucrari")));
        // Moving between rows would auto-save in a writable worksheet; here it must send nothing.
        QCOMPARE(o.posts().size(), 0);
    }

    void badRouteId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("text") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-4";
    }
    void badRouteId()
    {
        QFETCH(QString, id);
        Grid o(id);
        QVERIFY(o.s);
        // The error appears twice: in a dialog, and as text that stays on the screen.
        QVERIFY(o.f.waitForDialog(QStringLiteral("lucrareEroare")));
        QVERIFY(!o.f.text(QStringLiteral("lucrareEroareIncarcare")).isEmpty());
        // The id is refused before any request, so neither the structure nor the rows are asked
        // for.
        QCOMPARE(o.f.server().count(QStringLiteral("lucrare_structura")), 0);
        QCOMPARE(o.f.server().count(kAction), 0);
    }

    void noColumns()
    {
        Grid o(QStringLiteral("33"));
        QVERIFY(o.s);
        QVERIFY(o.f.find(QStringLiteral("lucrareFaraColoane")));
        QCOMPARE(o.status(), QStringLiteral("0 înregistrări"));
    }

    void textEditors()
    {
        Grid o;
        QVERIFY(o.s);
        // CNP: letters refused as typed, at most 13 digits.
        auto *cnp = qobject_cast<LucrareTextEditor *>(o.edit(2, 2));
        QVERIFY(cnp);
        cnp->selectAll();
        QTest::keyClicks(cnp, QStringLiteral("12a3456789012345"));
        // The letter is dropped as it is typed, which leaves 15 digits, and those after the
        // thirteenth are refused.
        QCOMPARE(cnp->text(), QStringLiteral("1234567890123"));
        cnp->selectAll();
        QTest::keyClicks(cnp, QStringLiteral("501020304005"));
        // Twelve digits are one too few, and the error is set while typing, before the cell is
        // left.
        QCOMPARE(cnp->eroare(), std::optional<QString>(QStringLiteral("CNP nu are exact 13 cifre")));
        // Enter on a bad value keeps the focus and says the rule, without an action.
        QTest::keyClick(cnp, Qt::Key_Return);
        QCOMPARE(o.s->nota()->text(), QStringLiteral("Rând 3, „CNP\": CNP nu are exact 13 cifre"));
        QVERIFY(!o.s->nota()->hasAction());
        // The same editor object is still open, so Enter neither closed nor rebuilt it.
        QCOMPARE(o.current(), cnp);
        shots(o.f, QStringLiteral("lucrare_celula_rea"));
        // Leaving it pulls the focus back once, with "OK".
        o.g()->setFocus();
        QTRY_VERIFY(o.s->nota()->hasAction());
        // The editor is fetched again after the focus returns, because the cell may have been
        // reopened with a new one.
        QTRY_VERIFY(qobject_cast<LucrareTextEditor *>(o.current()));
        QCOMPARE(o.g()->currentIndex(), o.m()->index(2, o.colOf(2)));
        // The first keystroke that makes it valid clears the mark.
        auto *again = qobject_cast<LucrareTextEditor *>(o.current());
        QTest::keyClick(again, Qt::Key_End);
        // The thirteenth digit completes 5010203040053. The mark must then vanish both from the
        // editor and from the model, which keeps its own error for each cell.
        QTest::keyClick(again, Qt::Key_3);
        QVERIFY(!again->eroare());
        QVERIFY(!o.m()->eroare(2, o.colOf(2) - 1));
        // IBAN is upper-cased as typed.
        auto *iban = qobject_cast<LucrareTextEditor *>(o.edit(2, 6));
        iban->selectAll();
        QTest::keyClicks(iban, QStringLiteral("ro49aaaa1b31007593840000"));
        QCOMPARE(iban->text(), QStringLiteral("RO49AAAA1B31007593840000"));
        QVERIFY(!iban->eroare());
    }

    void dateAndListCells()
    {
        Grid o;
        QVERIFY(o.s);
        // The clock is fixed so that the fallback to today has a known result, 5 November 2026.
        Clock::setForTests({.now = QDateTime(QDate(2026, 11, 5), QTime(10, 0))});
        QCOMPARE(LucrareDateEditor::initialDate(QStringLiteral("7.3.2024")), QDate(2024, 3, 7));
        // Surplus days run over into the next month: February 2024 has 29 days, so the 31st
        // becomes 2 March.
        QCOMPARE(LucrareDateEditor::initialDate(QStringLiteral("31.02.2024")), QDate(2024, 3, 2));
        // The year-first form is not understood, so the picker starts at today, as it does for an
        // empty text and for a year before 1900.
        QCOMPARE(LucrareDateEditor::initialDate(QStringLiteral("2026-10-01")), QDate(2026, 11, 5));
        QCOMPARE(LucrareDateEditor::initialDate(QString()), QDate(2026, 11, 5));
        QCOMPARE(LucrareDateEditor::initialDate(QStringLiteral("1.1.1800")), QDate(2026, 11, 5));
        // The lower-case date type is a plain text cell.
        QVERIFY(qobject_cast<LucrareTextEditor *>(o.edit(0, 8)));
        auto *date = qobject_cast<LucrareDateEditor *>(o.edit(1, 7));
        QVERIFY(date);
        // `pickDate()` returns while the dialog is still open, which lets the test look into it
        // and then press its button.
        QDialog *picker = date->pickDate();
        auto *cal = picker->findChild<QCalendarWidget *>();
        QCOMPARE(cal->selectedDate(), QDate(2008, 3, 7));
        QCOMPARE(cal->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(cal->maximumDate(), QDate(2100, 1, 1));
        QVERIFY(o.f.click(QStringLiteral("datePickerOk")));
        // The picked date is written as text with two-digit day and month, so 7 March 2008 becomes
        // "07.03.2008".
        QTRY_COMPARE(o.m()->randuri()[1].at("D7").as_string(), "07.03.2008");
        // Clearing writes an empty text.
        QTest::keyClick(date, Qt::Key_Delete);
        QCOMPARE(o.m()->randuri()[1].at("D7").as_string(), "");
        // A list value outside the list stays until a choice is made.
        auto *list = qobject_cast<QComboBox *>(o.edit(1, 9));
        QVERIFY(list);
        // The stored value is not among the options, so nothing is selected; picking the first
        // option instead would silently change the row.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->itemText(1), QStringLiteral("Merit"));
        o.edit(1, 12);
        // Opening the list cell and moving on must leave the old value alone.
        QCOMPARE(o.m()->randuri()[1].at("D9").as_string(), "Excelență");
        list = qobject_cast<QComboBox *>(o.edit(1, 9));
        list->setCurrentIndex(0);
        // `setCurrentIndex()` from code doesn't emit `activated`, which stands for a user's
        // choice, so the signal is sent by hand. Entry 0 is the empty one and clears the cell.
        Q_EMIT list->activated(0);
        QTRY_COMPARE(o.m()->randuri()[1].at("D9").as_string(), "");
    }

    void exportReadBack()
    {
        Grid o;
        QVERIFY(o.s);
        auto runner = std::make_shared<FakeProcessRunner>();
        // The export opens the written file through xdg-open; the fake runner answers with
        // success, so no program starts on the test machine.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        // This time ends up in the suggested file name as "20261105_0907".
        Clock::setForTests({.now = QDateTime(QDate(2026, 11, 5), QTime(9, 7))});
        QTemporaryDir dir;
        // An edit of the current row that no auto-save sent yet goes into the file.
        o.m()->setSelected(0);
        QWidget *cell = o.edit(0, 12);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClicks(cell, QStringLiteral("!"));
        struct Case {
            QString typed;
            QString written;
        };
        // A name without an extension gets ".xlsx", while one that has it in capitals is kept and
        // not extended twice.
        for (const Case &c : {Case{dir.filePath(QStringLiteral("burse")), dir.filePath(QStringLiteral("burse.xlsx"))},
                              Case{dir.filePath(QStringLiteral("B.XLSX")), dir.filePath(QStringLiteral("B.XLSX"))}}) {
            Dialogs::setNextSaveAs(c.typed);
            QVERIFY(o.f.click(QStringLiteral("lucrareExport")));
            QTRY_VERIFY(QFileInfo::exists(c.written));
            // The call list is checked for being empty first, because `last()` needs at least one
            // element.
            QTRY_VERIFY(!runner->calls.isEmpty() && runner->calls.last().arguments.contains(c.written));
            // Students' CNPs and IBANs: readable by the user alone.
            QCOMPARE(PrivateFileCheck::modeOf(c.written), 0600);
        }
        QCOMPARE(Dialogs::lastSaveAs().title, QStringLiteral("Salvează fișierul Excel"));
        // The spaces of the title become underscores, while letters with diacritics stay.
        QVERIFY(Dialogs::lastSaveAs().suggestedPath.endsWith(QStringLiteral("Situația_burselor_20261105_0907.xlsx")));
        auto book = xlsx::Reader::fromFile(dir.filePath(QStringLiteral("burse.xlsx")));
        QVERIFY(book);
        auto sheet = book->openSheet(0);
        xlsx::Row row;
        QList<QStringList> seen;
        while (sheet->readRow(row)) {
            QStringList line;
            // Ten cells are read per line, one for each used column; the grid's row number is not
            // exported.
            for (int c = 0; c < 10; ++c)
                line << xlsx::valueText(row.cell(c));
            seen << line;
        }
        // One heading line and the three rows, so row n of the model is line n + 1 here.
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen[0].first(), QStringLiteral("Nume și prenume elev"));
        QCOMPARE(seen[0].last(), QStringLiteral("Observații"));
        QCOMPARE(seen[1].last(), QStringLiteral("—!"));
        // Position 6 is column number 9. The file holds the stored value and not the "..." that
        // the grid shows.
        QCOMPARE(seen[2][6], QStringLiteral("Excelență"));
        // The CNP must come back digit for digit.
        QCOMPARE(seen[3][1], QStringLiteral("5010203040053"));
        // Cancelling writes nothing.
        const int calls = int(runner->calls.size());
        // An empty answer stands for a cancelled file dialog; the unchanged number of calls then
        // shows that nothing was opened.
        Dialogs::setNextSaveAs(std::nullopt);
        QVERIFY(o.f.click(QStringLiteral("lucrareExport")));
        QTest::qWait(30);
        QCOMPARE(int(runner->calls.size()), calls);
        // The runner is global, so the fake is taken out again before the next test.
        ProcessRunner::setInstance(nullptr);
        // Exporting reads the current rows, with the unsent edit, but must not save them to the
        // server.
        QCOMPARE(o.posts().size(), 0);
    }
};

// The class with `Q_OBJECT` sits in this .cpp, so its moc output has to be included after it, or
// the slots would not link.
QTEST_MAIN(TestLucrariScreens)
#include "test_lucrari_screens.moc"
