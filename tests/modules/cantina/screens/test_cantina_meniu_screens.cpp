// The canteen's menus against the sample platform over real HTTP, signed in
// as the canteen account and driven as a user would: the list's rows, the
// delete question (with its label for a menu without a title) answered both
// ways; a new menu written and saved with the keyboard alone; a stored menu
// saved untouched and with a new act, the ticks' order on the wire; the
// 2 MiB bound; the stored act saved and opened only when it is a PDF; a new
// component with and without its first price, and the refusals in its
// dialog; ticked ids the catalogue no longer lists; a failed load and a
// failed save keeping the form; the price history (current mark, empty
// history, new and edited prices, the refusal of an unreadable price, the
// deletion at once, a refused one, the catalogue fetched again on return);
// the notice board of today, of a day without menus and a failed one.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "core/json/json_read.h"
#include "fake_tools.h"
#include "cantina_test_support.h"
#include "gui_fixture.h"
#include "modules/cantina/cantina_componente_model.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_componenta_preturi_screen.h"
#include "modules/cantina/screens/cantina_meniu_form_screen.h"
#include "modules/cantina/screens/cantina_meniu_lista.h"
#include "modules/cantina/screens/cantina_meniu_screen.h"
#include "platform/desktop.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The endpoint under which the tests script a reply with `f.server().on(kEp, action, reply)`, in
// place of what the sample platform would answer.
const QString kEp = SamplePlatform::secretariat;
// Today in the form used on the wire. A new menu starts on this day, and the same day is shown on
// screen as 28.03.2025.
const QString kAzi = QStringLiteral("2025-03-28");

using cantina_test::signIn;
using cantina_test::waitTop;

// Goes straight to the list by its route, without passing through the hub, and returns once the
// first load has ended. Null when the screen does not come up or its load does not end in time.
CantinaMeniuScreen *openList(GuiFixture &f)
{
    f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("meniu"));
    auto *s = waitTop<CantinaMeniuScreen>(f);
    if (!s || !TestWait::until([s] { return !s->loading(); }))
        return nullptr;
    return s;
}

// Finds a list by its object name among the widget's children; null when there is none.
Cantina::RowList *listOf(QWidget *s, const char *name)
{
    return s->findChild<Cantina::RowList *>(QString::fromLatin1(name));
}
using cantina_test::bar;

// `visualRect` gives viewport coordinates, so the click goes to the viewport and not to the list
// itself. A row has two targets: its body, hit 60 pixels from the left edge, and its button. In
// the menu list the body opens the editor and the button deletes; in the catalogue the body ticks
// and the button opens the price history.
void clickRow(Cantina::RowList *l, int row, bool onButton = false)
{
    const QRect r = l->visualRect(l->model()->index(row, 0));
    const QPoint at = onButton ? l->buttonRect(r).center() : QPoint(r.left() + 60, r.center().y());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
}

// Returns the first record whose `key` holds `id`, or -1 when there is none. deleteMenu relies on
// the -1 to show that a menu is gone.
int rowOf(const QList<json::object> &rows, const char *key, qint64 id)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (jr::toInt(rows[i], key) == id)
            return i;
    }
    return -1;
}

// Opens the editor by clicking the menu's row and waits for its load to end. A refused load ends
// too, so the form returned may show an error instead of the menu, as in failuresKeepTheForm.
CantinaMeniuForm *openMenu(GuiFixture &f, CantinaMeniuScreen *s, qint64 id)
{
    clickRow(listOf(s, "cantinaMeniuriLista"), rowOf(s->meniuri(), "id_meniu", id));
    auto *form = waitTop<CantinaMeniuForm>(f);
    if (!form || !TestWait::until([form] { return !form->loading(); }))
        return nullptr;
    return form;
}

// Opens an empty editor with the list's button. newMenuByKeyboard does not use this helper,
// because it tests the Ctrl+N way in.
CantinaMeniuForm *newMenu(GuiFixture &f, CantinaMeniuScreen *s)
{
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("cantinaMeniuNou")), Qt::LeftButton);
    auto *form = waitTop<CantinaMeniuForm>(f);
    if (!form || !TestWait::until([form] { return !form->loading(); }))
        return nullptr;
    return form;
}

// The position found in `componente()` is used as a view row by `clickRow`, so the model has to
// show the components in that same order.
int rowOfComponent(CantinaMeniuForm *form, qint64 id)
{
    return rowOf(form->model()->componente(), "id_componenta", id);
}

// Lists the canteen requests made since `from`, which the caller takes from `requests().size()`
// before it acts. Requests with other actions are left out, so they cannot disturb the order
// compared. A body with an `id_meniu` adds it to the name: fetching menu 1 gives
// "cantina_meniu_get=1".
QStringList actionsFrom(GuiFixture &f, int from)
{
    QStringList out;
    const QList<fake::Request> &all = f.server().requests();
    for (int i = from; i < all.size(); ++i) {
        if (all[i].action().startsWith(QLatin1String("cantina_")))
            out << all[i].action() + (all[i].bodyValue("id_meniu") ? u'=' + all[i].bodyText("id_meniu") : QString());
    }
    return out;
}

QString bodyOf(const fake::Request *r) { return r ? QString::fromUtf8(r->body) : QStringLiteral("<none>"); }
// One member of the body, serialized again. An array keeps its order, so "[99,1]" and "[1,99]"
// differ.
QString member(const fake::Request *r, const char *key)
{
    const json::value *v = r ? r->bodyValue(key) : nullptr;
    return v ? QString::fromUtf8(jr::serialize(*v)) : QStringLiteral("<none>");
}

// Gives empty bytes when the file cannot be opened, so a file that was not written shows up as a
// failed content check in the caller.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file object closes at the end of this function, so the bytes are on disk before the caller
// hands the path to a file picker.
QString writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A PDF of exactly `size` bytes (padded inside a comment).
QByteArray pdfOfSize(qsizetype size)
{
    // The header takes 10 bytes and the end marker 7, so a size of 200 gets 183 filler bytes; a
    // size below 17 cannot be met. The result has a PDF's start and end but no objects, so it
    // serves only where the pages are not read.
    QByteArray b = "%PDF-1.4\n%";
    const QByteArray end = "\n%%EOF\n";
    b += QByteArray(size - b.size() - end.size(), 'x');
    return b + end;
}

// Null when no dialog of that name appears in time, or when the widget found is not a dialog.
QDialog *dialog(GuiFixture &f, const char *name)
{
    return qobject_cast<QDialog *>(f.waitForDialog(QString::fromLatin1(name)));
}

// Inserting over the full selection replaces the old text; an empty `text` leaves the field empty.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    e->insert(text);
}

// Picks `day` in the date field's calendar and confirms it.
void pickDate(DateField *field, const QDate &day)
{
    // Selecting a day in the calendar is not enough: the field takes it over on the OK button.
    // boardDecisionDate shows the other way out, where a selected day is dropped by `reject()`.
    QDialog *picker = field->openPicker();
    picker->findChild<QCalendarWidget *>()->setSelectedDate(day);
    picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
}

} // namespace

// Each test that touches the platform makes its own GuiFixture and signs in again, so a menu saved
// or deleted in one test does not change the counts in the next. QTest pairs a `_data` slot with
// the test of the same name and runs the test once per row.
class TestCantinaMeniuScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first test, so the environment is ready before any fixture
    // is made.
    void initTestCase() { TestEnv::init(); }

    void listRows()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        QVERIFY(s);
        const fake::Request *r = f.server().last(QStringLiteral("cantina_meniuri"));
        QVERIFY(r);
        // The list asks without any filter. The notice board uses the same action but bounds it
        // with `de_la` and `pana_la`, see noticeBoard.
        QCOMPARE(r->bodyKeys(), QStringList{});
        Cantina::RowList *l = listOf(s, "cantinaMeniuriLista");
        QStringList titles;
        for (int i = 0; i < s->meniuri().size(); ++i) {
            // `look()` returns the texts a row is drawn with, so the rows can be checked without
            // reading pixels.
            const Cantina::RowLook look = l->look()(i);
            titles << look.title + u'|' + look.subtitle + u'|' + look.trailing;
        }
        // Newest day first. The third menu has no title, so its row shows the bare date without
        // the " · " separator.
        QCOMPARE(titles, (QStringList{"29.03.2025 · Meniul de mâine|3 componente|13.75 Lei", "28.03.2025 · Meniul zilei|5 componente|18.75 Lei",
                                      "28.03.2025|3 componente|7.70 Lei", "27.03.2025 · Meniu dietetic|3 componente|6.00 Lei",
                                      "21.03.2025 · Meniul de luni|5 componente|19.00 Lei"}));
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("cantinaAvizier")));
        QCOMPARE(s->findChild<QToolButton *>(QStringLiteral("cantinaAvizier"))->toolTip(), QStringLiteral("Avizier PDF (azi)"));
        // The notice for an empty list must be absent while there are rows, or finding it below
        // would prove nothing.
        QVERIFY(!f.find<QLabel>(QStringLiteral("cantinaMeniuriGol")));
        // An empty list says so.
        f.server().on(kEp, QStringLiteral("cantina_meniuri"), fake::Reply::ok(json::object{{"meniuri", json::array()}}));
        // Loads again on the same screen; the empty reply has to be scripted before this call to
        // be the one it gets.
        s->_load();
        WAIT_VERIFY(f.find<QLabel>(QStringLiteral("cantinaMeniuriGol")));
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuriGol")), QStringLiteral("Niciun meniu."));
    }

    // The question names the menu; "Renunță" sends nothing, "Șterge definitiv" deletes and reloads.
    void deleteMenu_data()
    {
        // `yes` picks the button pressed, and `label` is what the question must put between the
        // quotes.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("label");
        QTest::newRow("titled, kept") << qint64(1) << false << "Meniul zilei";
        // Menu 2 is the one stored without a title, so the question names it by its date.
        QTest::newRow("untitled, deleted") << qint64(2) << true << "din 28.03.2025";
    }
    void deleteMenu()
    {
        QFETCH(qint64, id);
        QFETCH(bool, yes);
        QFETCH(QString, label);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        // Both counts are taken before the click, so the checks at the end measure only what this
        // deletion changed.
        const int before = s->meniuri().size();
        const int loads = f.server().count(QStringLiteral("cantina_meniuri"));
        // The last argument aims at the row's button; a click on the body would open the editor
        // instead.
        clickRow(listOf(s, "cantinaMeniuriLista"), rowOf(s->meniuri(), "id_meniu", id), true);
        QDialog *d = dialog(f, "cantinaMeniuSterge");
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("ȘTERGERE MENIU — DEFINITIVĂ"));
        // The opening quote is „ and the closing one is a straight ", so menu 1 reads: Meniul
        // „Meniul zilei". Only the start of the question is compared.
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("confirmText"))->text().startsWith(QStringLiteral("Meniul „") + label + u'"'));
        QPushButton *no = d->findChild<QPushButton *>(QStringLiteral("confirmNo"));
        QPushButton *ok = d->findChild<QPushButton *>(QStringLiteral("confirmYes"));
        QCOMPARE(no->text(), QStringLiteral("Renunță"));
        QCOMPARE(ok->text(), QStringLiteral("Șterge definitiv"));
        // The refusal is the default button, so pressing Enter by habit does not delete.
        QVERIFY(no->isDefault());
        (yes ? ok : no)->click();
        if (!yes) {
            // Waits for the traffic to calm down first, so a request sent late would still be
            // counted in the check for zero.
            QVERIFY(TestWait::settled(f));
            QCOMPARE(f.server().count(QStringLiteral("cantina_meniu_sterge")), 0);
            return;
        }
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_meniu_sterge")));
        QCOMPARE(f.server().last(QStringLiteral("cantina_meniu_sterge"))->bodyText("id_meniu"), QString::number(id));
        // One deletion causes exactly one reload; the list is fetched again from the server.
        WAIT_COMPARE(f.server().count(QStringLiteral("cantina_meniuri")), loads + 1);
        WAIT_COMPARE(s->meniuri().size(), before - 1);
        // The shorter list alone could mean that a different menu went, so the id is looked for as
        // well.
        QCOMPARE(rowOf(s->meniuri(), "id_meniu", id), -1);
    }

    // Keyboard only: Ctrl+N, the title, Tab to the catalogue, Space ticks, Down moves, Ctrl+S saves.
    void newMenuByKeyboard()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        // The shortcut is sent to the list screen itself, with no click on the button first.
        QTest::keyClick(s, Qt::Key_N, Qt::ControlModifier);
        auto *form = waitTop<CantinaMeniuForm>(f);
        QVERIFY(form);
        WAIT_VERIFY(!form->loading());
        QCOMPARE(form->data(), kAzi);
        // The title has to get the focus without a click, since the keys below go to whichever
        // widget holds it. The wait allows for the focus arriving a little after the load.
        WAIT_COMPARE(QApplication::focusWidget(), form->findChild<QLineEdit *>(QStringLiteral("cantinaMeniuTitlu")));
        // The spaces around the title are there on purpose: the saved body further down must hold
        // it trimmed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("  Meniul zilei "));
        Cantina::RowList *l = form->lista();
        // Tab moves on until the catalogue has the focus. The bound of 12 ends the loop if the
        // list cannot be reached by Tab, and the comparison after it then fails.
        for (int i = 0; i < 12 && QApplication::focusWidget() != l; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), l);
        // With the cursor on row 0, the keys tick row 0, go down two and tick row 2, then go down
        // and tick row 3. Going up to row 2, one Space unticks it and the next ticks it again. The
        // order is then 0, 3, 2.
        QTest::keyClick(l, Qt::Key_Space);
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Space);
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Space);
        QTest::keyClick(l, Qt::Key_Up);
        QTest::keyClick(l, Qt::Key_Space); // unticks the second, ticks it again: it goes last
        QTest::keyClick(l, Qt::Key_Space);
        CantinaComponenteModel *m = form->model();
        // The ticks are kept in the order they were made and not in the catalogue's order, so row
        // 3 comes before row 2 here.
        const QList<qint64> ids{*m->id(0), *m->id(3), *m->id(2)};
        QCOMPARE(m->bifate().ids(), ids);
        // The expected total is added up from the catalogue's own records, not from the form. A
        // component without a readable price counts as 0.
        double total = 0;
        for (int row : {0, 2, 3})
            total += Cantina::sumaServer(m->record(row), "pret_curent").value_or(0);
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuTotal")),
                 QStringLiteral("Total meniu: ") + Cantina::bani(total) + QStringLiteral(" Lei"));
        QTest::keyClick(l, Qt::Key_S, Qt::ControlModifier);
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_meniu_save"));
        QVERIFY(r);
        // A new menu sends no `id_meniu`, and no act keys because no file was picked. Fields left
        // blank are still sent, as empty texts.
        QCOMPARE(r->bodyKeys(), (QStringList{"data", "titlu", "observatii", "ca_nr", "ca_data", "componente"}));
        QCOMPARE(r->bodyText("data"), kAzi);
        QCOMPARE(r->bodyText("titlu"), QStringLiteral("Meniul zilei"));
        QCOMPARE(r->bodyText("observatii"), QString());
        QCOMPARE(r->bodyText("ca_data"), QString());
        QCOMPARE(member(r, "componente"), QStringLiteral("[%1,%2,%3]").arg(ids[0]).arg(ids[1]).arg(ids[2]));
        // The save closes the editor and uncovers the same list object, which then loads again:
        // the five sample menus and the new one make 6.
        QCOMPARE(waitTop<CantinaMeniuScreen>(f), s);
        WAIT_COMPARE(s->meniuri().size(), 6);
    }

    // A stored menu: its text goes back as `observatii`, the act keys only for a new file.
    void storedMenuSaved_data()
    {
        // `newAct` picks a file before saving; `retick` unticks a component and ticks it again.
        QTest::addColumn<bool>("newAct");
        QTest::addColumn<bool>("retick");
        QTest::newRow("untouched") << false << false;
        QTest::newRow("new act, a component ticked again") << true << true;
    }
    void storedMenuSaved()
    {
        QFETCH(bool, newAct);
        QFETCH(bool, retick);
        QTemporaryDir dir;
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = openMenu(f, s, 1);
        QVERIFY(form);
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuTitlu")), QStringLiteral("Meniul zilei"));
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuCaNr")), QStringLiteral("12"));
        // The stored date 2025-01-10 is shown day first, and goes back to the server in its stored
        // form.
        QCOMPARE(form->findChild<DateField *>(QStringLiteral("cantinaMeniuCaData"))->displayText(), QStringLiteral("10.01.2025"));
        // A stored act changes two things in the form: its button offers to replace the file, and
        // a second button opens the stored one.
        QVERIFY(form->areAct());
        auto *act = form->findChild<QPushButton *>(QStringLiteral("cantinaMeniuAct"));
        QCOMPARE(act->accessibleName(), QStringLiteral("Înlocuiește ACT"));
        QVERIFY(f.find(QStringLiteral("cantinaMeniuVeziAct")));
        QCOMPARE(form->model()->bifate().ids(), (QList<qint64>{1, 3, 4, 6, 7}));
        // The same sum as in this menu's row in the list, here worked out by the form from its
        // ticked components.
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuTotal")), QStringLiteral("Total meniu: 18.75 Lei"));
        QList<qint64> expected{1, 3, 4, 6, 7};
        const QByteArray bytes = pdfOfSize(4000);
        if (newAct) {
            // Sets the answer of the next file picker, so it has to come before the click that
            // opens it.
            Dialogs::setNextFile(writeFile(dir, QStringLiteral("hotarare CA 13.pdf"), bytes));
            act->click();
            QCOMPARE(act->accessibleName(), QStringLiteral("hotarare CA 13.pdf"));
            // With a new file chosen, the button for the stored act is no longer offered.
            QVERIFY(!f.find(QStringLiteral("cantinaMeniuVeziAct")));
            QCOMPARE(Dialogs::lastPickFile().filter, QStringLiteral("Documente PDF (*.pdf)"));
        }
        if (retick) {
            Cantina::RowList *l = form->lista();
            // The first click unticks component 3 and the second ticks it again, which moves it
            // from second place to the end: 1, 3, 4, 6, 7 becomes 1, 4, 6, 7, 3.
            clickRow(l, rowOfComponent(form, 3));
            clickRow(l, rowOfComponent(form, 3));
            expected = {1, 4, 6, 7, 3};
        }
        f.click(QStringLiteral("cantinaMeniuSalveaza"));
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_meniu_save"));
        QVERIFY(r);
        // The order of the keys is compared too. The three act keys come between `ca_data` and
        // `componente`, and are missing altogether when no new file was picked, so an untouched
        // act is not sent back.
        QStringList keys{"id_meniu", "data", "titlu", "observatii", "ca_nr", "ca_data"};
        if (newAct)
            keys << "act_base64"
                 << "act_nume"
                 << "act_mime";
        keys << "componente";
        QCOMPARE(r->bodyKeys(), keys);
        QCOMPARE(r->bodyText("id_meniu"), QStringLiteral("1"));
        QCOMPARE(r->bodyText("data"), kAzi);
        // This text is not edited here and must survive the save. It is loaded under the key
        // `continut`, as the reply scripted in missingComponents shows, but saved as `observatii`.
        QCOMPARE(r->bodyText("observatii"), QStringLiteral("Porții pentru clasele I–IV"));
        QCOMPARE(r->bodyText("ca_data"), QStringLiteral("2025-01-10"));
        QStringList ids;
        for (qint64 id : expected)
            ids << QString::number(id);
        QCOMPARE(member(r, "componente"), u'[' + ids.join(u',') + u']');
        if (newAct) {
            // Base64 is plain ASCII, so the conversion to Latin-1 loses nothing and the whole file
            // is compared in its encoded form.
            QCOMPARE(r->bodyText("act_base64").toLatin1(), bytes.toBase64());
            QCOMPARE(r->bodyText("act_nume"), QStringLiteral("hotarare CA 13.pdf"));
            QCOMPARE(r->bodyText("act_mime"), QStringLiteral("application/pdf"));
        }
        // Back on the same list object, so the save was taken and the editor closed.
        QCOMPARE(waitTop<CantinaMeniuScreen>(f), s);
    }

    // The decision's date: "Alege data" until picked, then changed but never cleared.
    void boardDecisionDate()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = newMenu(f, s);
        // The form has two date fields, the decision's and the menu's own. Both are changed below,
        // to show that neither overwrites the other.
        auto *ca = form->findChild<DateField *>(QStringLiteral("cantinaMeniuCaData"));
        QCOMPARE(ca->findChild<QLabel *>(QStringLiteral("dateFieldValue"))->text(), QStringLiteral("Alege data"));
        QVERIFY(!ca->findChild<QToolButton *>(QStringLiteral("dateFieldClear")));
        pickDate(ca, QDate(2025, 3, 3));
        QCOMPARE(form->caData(), QStringLiteral("2025-03-03"));
        QCOMPARE(ca->displayText(), QStringLiteral("03.03.2025"));
        // The menu's own date starts on today and may be moved to another day, here the following
        // Monday.
        pickDate(form->findChild<DateField *>(QStringLiteral("cantinaMeniuData")), QDate(2025, 3, 31));
        QCOMPARE(form->data(), QStringLiteral("2025-03-31"));
        // Cancelling the picker changes nothing.
        QDialog *picker = ca->openPicker();
        // A day selected but not confirmed must not reach the field, so 05.05.2025 may not appear
        // in the form or in the saved body.
        picker->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2025, 5, 5));
        picker->reject();
        QCOMPARE(form->caData(), QStringLiteral("2025-03-03"));
        // The form is saved with no title and nothing ticked, and the request still goes out with
        // both dates.
        f.click(QStringLiteral("cantinaMeniuSalveaza"));
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_meniu_save"));
        QCOMPARE(r->bodyText("ca_data"), QStringLiteral("2025-03-03"));
        QCOMPARE(r->bodyText("data"), QStringLiteral("2025-03-31"));
    }

    void actBound_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("accepted");
        // 2 × 1024 × 1024 = 2097152 bytes. The bound itself is still accepted and the first size
        // refused is 2097153.
        QTest::newRow("exactly 2 MiB") << qsizetype(2097152) << true;
        QTest::newRow("one byte more") << qsizetype(2097153) << false;
    }
    void actBound()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = newMenu(f, s);
        auto *act = form->findChild<QPushButton *>(QStringLiteral("cantinaMeniuAct"));
        // The long label doubles as the sign that no file is chosen; a chosen file puts its name
        // there instead.
        QCOMPARE(act->accessibleName(), QStringLiteral("Atașează ACT (PDF, max 2MB)"));
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("act.pdf"), pdfOfSize(size)));
        act->click();
        if (accepted) {
            QCOMPARE(act->accessibleName(), QStringLiteral("act.pdf"));
            QCOMPARE(form->actNume(), std::optional<QString>(QStringLiteral("act.pdf")));
        } else {
            QCOMPARE(bar(form)->text(), QStringLiteral("ACT peste 2 MB."));
            QCOMPARE(bar(form)->level(), MessageBar::Level::Error);
            QCOMPARE(act->accessibleName(), QStringLiteral("Atașează ACT (PDF, max 2MB)"));
            // A refused file leaves no trace: the form has no name to send and the button keeps
            // its first label.
            QVERIFY(!form->actNume());
        }
        // A cancelled pick keeps what was chosen.
        Dialogs::setNextFile(std::nullopt);
        // `std::nullopt` plays a picker closed without a choice. An accepted file must stay
        // chosen, and after a refused one there must still be none.
        act->click();
        QCOMPARE(bool(form->actNume()), accepted);
    }

    // "Vezi ACT": only a PDF is written (under a safe name ending in .pdf) and opened.
    void storedAct_data()
    {
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("saved");
        QTest::newRow("the sample's act") << "" << QByteArray() << "Hotărâre_CA_nr_12.pdf";
        // Without a name from the server, the file gets the fallback name act_meniu.pdf.
        QTest::newRow("no name") << "<none>" << pdfOfSize(200) << "act_meniu.pdf";
        // The content decides, not the name: this row sends a web page, and the next one an empty
        // file that is called act.pdf.
        QTest::newRow("a page, not a PDF") << "act.html" << QByteArray("<html>nu</html>") << "";
        QTest::newRow("empty") << "act.pdf" << QByteArray() << "";
    }
    void storedAct()
    {
        QFETCH(QString, fisier);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, saved);
        GuiFixture f;
        QVERIFY(signIn(f));
        if (!fisier.isEmpty()) {
            // The reply carries the file as base64 text, just as the editor sends it on saving.
            json::object data{{"continut_base64", jr::toJson(QString::fromLatin1(bytes.toBase64()))}};
            if (fisier != QLatin1String("<none>"))
                data["fisier"] = jr::toJson(fisier);
            f.server().on(kEp, QStringLiteral("cantina_meniu_act"), fake::Reply::ok(data));
        }
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = openMenu(f, s, 1);
        // Has to exist before the click, since it records the files handed over for opening.
        fake::Tools tools;
        QVERIFY(f.click(QStringLiteral("cantinaMeniuVeziAct")));
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_meniu_act"));
        QCOMPARE(r->bodyText("id_meniu"), QStringLiteral("1"));
        if (saved.isEmpty()) {
            WAIT_VERIFY(!bar(form)->text().isEmpty());
            QCOMPARE(bar(form)->level(), MessageBar::Level::Error);
            // The message names the reason, so a failed download would not pass for this refusal.
            QVERIFY(bar(form)->text().contains(QStringLiteral("nu este un fișier PDF")));
            QVERIFY(tools.opened().isEmpty());
            // A refused file must not be left in the downloads folder either, even though it was
            // not opened.
            QVERIFY(!QFile::exists(QDir(StandardFolders::downloads()).filePath(fisier)));
            return;
        }
        WAIT_VERIFY(!tools.opened().isEmpty());
        const QString path = QDir(StandardFolders::downloads()).filePath(saved);
        // One file is opened, by its full path in the downloads folder. The sample's act is saved
        // with underscores in its name where a title would have spaces.
        QCOMPARE(tools.opened(), QStringList{path});
        // The bytes of the sample's own act are not listed in the table, so it is checked by
        // reading it as a PDF. The scripted file is compared byte for byte.
        if (bytes.isEmpty())
            QVERIFY(PdfReader(readAll(path)).ok());
        else
            QCOMPARE(readAll(path), bytes);
        QVERIFY(bar(form)->text().isEmpty());
    }

    // "Componentă nouă": the component, then its first price only above 0; the new one comes ticked.
    void newComponent_data()
    {
        // `sent` is the price expected on the wire; empty means that no price request may be made.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("sent");
        // The decimal comma is accepted in the field and reaches the server as the number 12.5.
        QTest::newRow("12,5") << "12,5"
                              << "12.5";
        QTest::newRow("no price") << ""
                                  << "";
        // A typed 0 counts as no price: the component is made without a first price, as with the
        // empty field.
        QTest::newRow("zero") << "0"
                              << "";
    }
    void newComponent()
    {
        QFETCH(QString, price);
        QFETCH(QString, sent);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        // Menu 2 already has ticked components, so the new one can be seen to join the old ticks
        // and the old total.
        CantinaMeniuForm *form = openMenu(f, s, 2);
        // Amounts are whole hundredths of a leu: 4.50 Lei is 450. Comparing them is exact, with no
        // rounding in the way.
        const Cantina::Bani before = form->_total();
        const int from = f.server().requests().size();
        QVERIFY(f.click(QStringLiteral("cantinaComponentaNoua")));
        QDialog *d = dialog(f, "cantinaComponentaDialog");
        QVERIFY(d);
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaDenumire")), QStringLiteral(" Ardei umpluți "));
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaUm")), QStringLiteral("porție"));
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), price);
        // Return in the price field confirms the dialog; newComponentRefused uses the button
        // instead.
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), Qt::Key_Return);
        const fake::Request *c = f.waitForRequest(QStringLiteral("cantina_componenta_save"));
        QVERIFY(c);
        // The name is sent without the spaces typed around it. The price is not part of this
        // request, because prices are records of their own.
        QCOMPARE(bodyOf(c), QStringLiteral(R"({"denumire":"Ardei umpluți","um":"porție"})"));
        // The catalogue is fetched last, so waiting for it makes sure that the list of requests
        // compared below is complete.
        WAIT_COMPARE(actionsFrom(f, from).last(), QStringLiteral("cantina_componente"));
        // The component goes first because its price refers to it by `id_componenta`, which exists
        // only after the first save.
        QStringList expected{"cantina_componenta_save"};
        if (!sent.isEmpty())
            expected << "cantina_componenta_pret_save";
        expected << "cantina_componente";
        QCOMPARE(actionsFrom(f, from), expected);
        if (!sent.isEmpty()) {
            const fake::Request *p = f.server().last(QStringLiteral("cantina_componenta_pret_save"));
            QCOMPARE(p->bodyKeys(), (QStringList{"id_componenta", "pret", "data_aplicare"}));
            // Compared as numbers, because the serializer may write a price with an exponent, such
            // as 4.75E0.
            QCOMPARE(p->bodyText("pret").toDouble(), sent.toDouble());
            QCOMPARE(p->bodyText("data_aplicare"), kAzi);
        }
        int row = -1;
        // The condition is worked out again at each try, so `row` ends up with the position found.
        // It stays -1 until the reloaded catalogue shows the new component, whose label joins name
        // and unit.
        WAIT_VERIFY((row =
                         [&] {
                             for (int i = 0; i < form->model()->rowCount(); ++i)
                                 if (form->model()->index(i).data().toString() == QStringLiteral("Ardei umpluți (porție)"))
                                     return i;
                             return -1;
                         }())
                    >= 0);
        QCOMPARE(form->model()->index(row).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The new component is ticked after the stored ones, so its id is the last to be sent.
        QCOMPARE(form->model()->bifate().ids().last(), *form->model()->id(row));
        // For 12.5 the total grows by 1250 hundredths. With an empty `sent` the conversion gives 0
        // and the total must stay as it was.
        QCOMPARE(form->_total(), before + qRound64(sent.toDouble() * 100));
    }

    // A refusal by the server keeps the dialog as typed; trying again after
    // a refused first price does not make the component twice.
    void newComponentServerRefusal_data()
    {
        QTest::addColumn<QString>("refused");
        // With the component refused, it is sent in both tries: 2. With the price refused, the
        // component was already made in the first try and must not be sent again: 1.
        QTest::addColumn<int>("components"); // saves of the component in all
        QTest::newRow("the component") << "cantina_componenta_save" << 2;
        QTest::newRow("its first price") << "cantina_componenta_pret_save" << 1;
    }
    void newComponentServerRefusal()
    {
        QFETCH(QString, refused);
        QFETCH(int, components);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = openMenu(f, s, 2);
        QVERIFY(form);
        QVERIFY(f.click(QStringLiteral("cantinaComponentaNoua")));
        // The guarded pointer becomes null when the dialog is destroyed, which is how the test
        // sees that it has closed.
        QPointer<QDialog> d = dialog(f, "cantinaComponentaDialog");
        QVERIFY(d);
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaDenumire")), QStringLiteral("Pilaf"));
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), QStringLiteral("7,5"));
        // Scripted after the dialog is open and before Return, so the first try runs into the
        // refusal.
        f.server().on(kEp, refused, fake::Reply::refused(QStringLiteral("Refuzat.")));
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), Qt::Key_Return);
        // The pointer is checked at each try, because a dialog that closed by mistake would
        // otherwise be read after its end. The server's text is shown with "Exception: " in front.
        QVERIFY(TestWait::until([&] {
            auto *m = d ? d->findChild<MessageBar *>(QStringLiteral("dialogMessage")) : nullptr;
            return m && m->text() == QStringLiteral("Exception: Refuzat.");
        }));
        // The dialog stays open with both fields as typed, so the user can try again without
        // typing anything twice.
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaDenumire"))->text(), QStringLiteral("Pilaf"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret"))->text(), QStringLiteral("7,5"));
        // Removes the scripted refusal, so the second Return is answered by the sample platform
        // and succeeds.
        f.server().clearScript();
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), Qt::Key_Return);
        WAIT_VERIFY(!d);
        QCOMPARE(f.server().count(QStringLiteral("cantina_componenta_save")), components);
        // The two tries make 3 saves together. Component refused: 2 for the component and 1 for
        // the price. Price refused: 1 and 2.
        QCOMPARE(f.server().count(QStringLiteral("cantina_componenta_pret_save")), 3 - components);
    }

    // Refusals stay in the dialog with what was typed; nothing is sent.
    void newComponentRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("level");
        // A name of spaces counts as empty. It is reported as an error, while a price that cannot
        // be read is a warning.
        QTest::newRow("no name") << "  "
                                 << "3"
                                 << "Denumirea e obligatorie." << int(MessageBar::Level::Error);
        QTest::newRow("unreadable price") << "Pilaf"
                                          << "trei"
                                          << "Prețul nu este un număr valid." << int(MessageBar::Level::Warning);
    }
    void newComponentRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = newMenu(f, s);
        QVERIFY(form);
        QVERIFY(f.click(QStringLiteral("cantinaComponentaNoua")));
        // Guarded here as well, because the end of the test waits for the dialog to be destroyed
        // after Escape.
        QPointer<QDialog> d = dialog(f, "cantinaComponentaDialog");
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaDenumire")), name);
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), price);
        d->findChild<QPushButton *>(QStringLiteral("cantinaComponentaAdauga"))->click();
        // The dialog's own checks report in this bar; the server's refusals in
        // newComponentServerRefusal appear in the one named dialogMessage.
        auto *m = d->findChild<MessageBar *>(QStringLiteral("cantinaComponentaMesaj"));
        QTEST(m->text(), "message");
        QTEST(int(m->level()), "level");
        QVERIFY(d->isVisible());
        // The wrong price stays in the field to be corrected.
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret"))->text(), price);
        // A request sent by mistake could start a moment later, so the count is read after the
        // traffic has calmed down.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_componenta_save")), 0);
        // Escape gives up the dialog, and the count after it shows that closing does not save
        // either.
        QTest::keyClick(d, Qt::Key_Escape);
        WAIT_VERIFY(!d);
        QCOMPARE(f.server().count(QStringLiteral("cantina_componenta_save")), 0);
    }

    // Ticked ids the catalogue no longer lists stay ticked, add nothing and are sent.
    void missingComponents()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // Three ticks are stored: 99 is not in the catalogue, 1 is, and "x" is not a readable id.
        // The first two are kept in their stored order and the third is dropped.
        f.server().on(kEp, QStringLiteral("cantina_meniu_get"), fake::Reply::json(R"({"success":true,"data":{
            "meniu":{"titlu":"Vechi","continut":"","data":"2025-03-20","ca_nr":"","ca_data":"","are_act":0},
            "componente":[{"id_componenta":99},{"id_componenta":1},{"id_componenta":"x"}]}})"));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = openMenu(f, s, 4);
        QVERIFY(form);
        QCOMPARE(form->model()->bifate().ids(), (QList<qint64>{99, 1}));
        // The 450 is the 4.50 Lei of component 1; component 99 has no record in the catalogue to
        // take a price from.
        QCOMPARE(form->_total(), Cantina::Bani(450));
        QVERIFY(!form->areAct());
        QVERIFY(!f.find(QStringLiteral("cantinaMeniuVeziAct")));
        // The date comes from the loaded menu, where a new form would show today.
        QCOMPARE(form->data(), QStringLiteral("2025-03-20"));
        f.click(QStringLiteral("cantinaMeniuSalveaza"));
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_meniu_save"));
        // Component 99 is sent back in its place, so saving the menu does not quietly drop it.
        QCOMPARE(member(r, "componente"), QStringLiteral("[99,1]"));
        QCOMPARE(r->bodyText("id_meniu"), QStringLiteral("4"));
    }

    // A failed load clears the spinner and keeps what came; a failed save keeps the form as typed.
    void failuresKeepTheForm()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // Only the menu itself is refused. The catalogue is a separate request and still answers,
        // which is why rows are expected below.
        f.server().on(kEp, QStringLiteral("cantina_meniu_get"), fake::Reply::refused(QStringLiteral("Meniu blocat.")));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = openMenu(f, s, 1);
        QVERIFY(form);
        QCOMPARE(bar(form)->text(), QStringLiteral("Exception: Meniu blocat."));
        QVERIFY(form->model()->rowCount() > 0);
        // The fields are shown in spite of the failed load, so the form can still be filled in.
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("cantinaMeniuTitlu"))->isVisible());
        typeInto(form->findChild<QLineEdit *>(QStringLiteral("cantinaMeniuTitlu")), QStringLiteral("Meniu nou"));
        // Ticks one component. As the menu did not load, it is the only tick, and it must still be
        // there after the refused save.
        clickRow(form->lista(), 0);
        f.server().on(kEp, QStringLiteral("cantina_meniu_save"), fake::Reply::refused(QStringLiteral("Data blocată.")));
        f.click(QStringLiteral("cantinaMeniuSalveaza"));
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_meniu_save")));
        // Waits for the message, since seeing the request does not mean that its reply has been
        // handled.
        WAIT_COMPARE(bar(form)->text(), QStringLiteral("Exception: Data blocată."));
        // The saving state must end on a failure too, or the button would stay disabled and the
        // user could not try again.
        QVERIFY(!form->saving());
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("cantinaMeniuSalveaza"))->isEnabled());
        // The editor closes only on a successful save; here the same form object is still on top,
        // with its title and its tick.
        QCOMPARE(waitTop<CantinaMeniuForm>(f), form);
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuTitlu")), QStringLiteral("Meniu nou"));
        QCOMPARE(form->model()->bifate().size(), 1);
    }

    // The history: the current mark, new and edited prices, deletion at once, the catalogue again on return.
    void priceHistory()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        CantinaMeniuForm *form = openMenu(f, s, 1);
        // Kept to compare at the end, when the catalogue has been loaded again under these ticks.
        const QList<qint64> ticks = form->model()->bifate().ids();
        // The row's button opens the price history; a click on the body would untick the component
        // and change the ticks just stored.
        clickRow(form->lista(), rowOfComponent(form, 1), true);
        auto *h = waitTop<CantinaComponentaPreturiScreen>(f);
        QVERIFY(h);
        WAIT_VERIFY(!h->loading() && h->preturi().size() == 2);
        QCOMPARE(f.server().last(QStringLiteral("cantina_componenta_preturi"))->bodyText("id_componenta"), QStringLiteral("1"));
        Cantina::RowList *l = listOf(h, "cantinaPreturiLista");
        // Newest first. The current price has both the "(curent)" mark and the green icon, and
        // older prices are grey.
        QCOMPARE(l->look()(0).title, QStringLiteral("4.50 Lei · de la 13.01.2025  (curent)"));
        QCOMPARE(l->look()(0).iconColor, AppTheme::success);
        QCOMPARE(l->look()(1).title, QStringLiteral("4.00 Lei · de la 02.09.2024"));
        QCOMPARE(l->look()(1).iconColor, AppTheme::grey);

        // A new price: empty, from today unless another day is picked; no id_cpret.
        QVERIFY(f.click(QStringLiteral("cantinaPretNou")));
        QDialog *d = dialog(f, "cantinaPretDialog");
        QCOMPARE(d->windowTitle(), QStringLiteral("Preț nou"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma"))->text(), QString());
        auto *day = d->findChild<DateField *>(QStringLiteral("cantinaPretData"));
        QCOMPARE(day->displayText(), QStringLiteral("28.03.2025"));
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma")), QStringLiteral("4,75"));
        // The new price starts after today, 28.03.2025, which matters for the mark checked below.
        pickDate(day, QDate(2025, 4, 1));
        d->findChild<QPushButton *>(QStringLiteral("cantinaPretSalveaza"))->click();
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_componenta_pret_save"));
        // The raw body is compared: it has no `id_cpret`, which makes it a new price, and the
        // serializer writes 4,75 as 4.75E0.
        QCOMPARE(bodyOf(r), QStringLiteral(R"({"id_componenta":1,"pret":4.75E0,"data_aplicare":"2025-04-01"})"));
        WAIT_COMPARE(h->preturi().size(), 3);
        // The mark goes to the price with the latest start, even though 01.04.2025 is still ahead
        // of today.
        QCOMPARE(l->look()(0).title, QStringLiteral("4.75 Lei · de la 01.04.2025  (curent)"));

        // Editing sends the record's id; an unreadable price is refused in the dialog.
        clickRow(l, 1);
        d = dialog(f, "cantinaPretDialog");
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează preț"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma"))->text(), QStringLiteral("4.50"));
        QCOMPARE(d->findChild<DateField *>(QStringLiteral("cantinaPretData"))->displayText(), QStringLiteral("13.01.2025"));
        // The refusal leaves the dialog open, so the price can be corrected and sent from the same
        // dialog.
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma")), QStringLiteral("patru"));
        d->findChild<QPushButton *>(QStringLiteral("cantinaPretSalveaza"))->click();
        auto *m = d->findChild<MessageBar *>(QStringLiteral("cantinaPretMesaj"));
        QCOMPARE(m->text(), QStringLiteral("Prețul nu este un număr valid."));
        QCOMPARE(m->level(), MessageBar::Level::Warning);
        QVERIFY(d->isVisible());
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma")), QStringLiteral("4,6"));
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma")), Qt::Key_Return);
        // One new price and one edit make 2, so the unreadable "patru" has not been sent.
        WAIT_COMPARE(f.server().count(QStringLiteral("cantina_componenta_pret_save")), 2);
        QCOMPARE(bodyOf(f.server().last(QStringLiteral("cantina_componenta_pret_save"))),
                 QStringLiteral(R"({"id_componenta":1,"id_cpret":2,"pret":4.6E0,"data_aplicare":"2025-01-13"})"));
        // The edited price keeps its date and so its place in the list; the mark stays with the
        // row above it.
        WAIT_COMPARE(l->look()(1).title, QStringLiteral("4.60 Lei · de la 13.01.2025"));

        // One tap deletes, without a question.
        const int loads = f.server().count(QStringLiteral("cantina_componenta_preturi"));
        // Row 2 is the oldest price, the 4.00 Lei from 02.09.2024, whose record has the id 1.
        clickRow(l, 2, true);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_componenta_pret_sterge")));
        QCOMPARE(f.server().last(QStringLiteral("cantina_componenta_pret_sterge"))->bodyText("id_cpret"), QStringLiteral("1"));
        WAIT_COMPARE(f.server().count(QStringLiteral("cantina_componenta_preturi")), loads + 1);
        WAIT_COMPARE(h->preturi().size(), 2);
        // One wide and one small window, to see that the screen holds its layout in both.
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_preturi_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_preturi_800"));

        // Back in the editor: the catalogue again, the new current price, the same ticks.
        const int catalogs = f.server().count(QStringLiteral("cantina_componente"));
        // Leaving the history uncovers the same form, which then has to fetch the catalogue again
        // because a price may have changed.
        f.router().pop();
        QCOMPARE(waitTop<CantinaMeniuForm>(f), form);
        WAIT_COMPARE(f.server().count(QStringLiteral("cantina_componente")), catalogs + 1);
        WAIT_COMPARE(Cantina::baniServer(form->model()->record(rowOfComponent(form, 1)), "pret_curent"), QStringLiteral("4.75"));
        // The ticks are held by id, so a reloaded catalogue changes the prices shown and leaves
        // the choice alone.
        QCOMPARE(form->model()->bifate().ids(), ticks);
    }

    // A refused deletion keeps the list; an empty history says so.
    void priceHistoryEdges()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // The history opened by its route alone, with no editor beneath it. The component's id and
        // name arrive as parameters.
        f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("componenta_preturi"),
                              {{QStringLiteral("id_componenta"), qlonglong(2)},
                               {QStringLiteral("denumire"), QStringLiteral("Ciorbă de perișoare")}});
        auto *h = waitTop<CantinaComponentaPreturiScreen>(f);
        QVERIFY(h);
        WAIT_VERIFY(!h->loading() && h->preturi().size() == 1);
        // Nothing is scripted here: the sample platform itself refuses to delete the last price of
        // a component that menus use.
        clickRow(listOf(h, "cantinaPreturiLista"), 0, true);
        WAIT_VERIFY(!bar(h)->text().isEmpty());
        QCOMPARE(bar(h)->text(), QStringLiteral("Exception: Este singurul preț al unei componente folosite în meniuri."));
        QCOMPARE(bar(h)->level(), MessageBar::Level::Error);
        // The row stays in the list, so the screen does not remove it before the server has
        // agreed.
        QCOMPARE(h->preturi().size(), 1);
        // Both histories are screens of the same type, so the first one is closed before the
        // second is opened and looked up.
        f.router().pop();
        // Component 10 has no prices at all, so the screen shows its notice instead of the list.
        f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("componenta_preturi"),
                              {{QStringLiteral("id_componenta"), qlonglong(10)},
                               {QStringLiteral("denumire"), QStringLiteral("Tocăniță de legume")}});
        h = waitTop<CantinaComponentaPreturiScreen>(f);
        WAIT_VERIFY(!h->loading());
        QVERIFY(h->preturi().isEmpty());
        QCOMPARE(f.text(QStringLiteral("cantinaPreturiGol")), QStringLiteral("Niciun preț. Adaugă primul."));
        QVERIFY(!listOf(h, "cantinaPreturiLista")->isVisible());
    }

    // Today's menus in order, laid out and opened; a day without menus; a failure writes nothing.
    void noticeBoard_data()
    {
        // `fail` names the action to be refused; empty leaves the sample's own replies.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("fail");
        QTest::newRow("today") << QDate(2025, 3, 28) << "";
        QTest::newRow("a day without menus") << QDate(2025, 4, 20) << "";
        // Settings are asked for before the menus and a menu near the end, so the two rows stop
        // the work at different points.
        QTest::newRow("settings refused") << QDate(2025, 3, 28) << "cantina_setari";
        QTest::newRow("a menu refused") << QDate(2025, 3, 28) << "cantina_meniu_get";
    }
    void noticeBoard()
    {
        QFETCH(QDate, day);
        QFETCH(QString, fail);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        // The sample's menus stay where they were made; only today moves.
        Clock::setForTests({.now = QDateTime(day, QTime(12, 0))});
        const QString iso = Cantina::iso(day);
        const QString path = QDir(StandardFolders::downloads()).filePath(QStringLiteral("Avizier_") + iso + QStringLiteral(".pdf"));
        // Several rows use the same day and so the same file name. A file left by an earlier one
        // would spoil the check that a failure writes nothing.
        QFile::remove(path);
        if (!fail.isEmpty())
            f.server().on(kEp, fail, fake::Reply::refused(QStringLiteral("Indisponibil.")));
        fake::Tools tools;
        const int from = f.server().requests().size();
        _AvizierButton *b = s->avizier();
        b->click();
        // The button is disabled as soon as it is clicked, so a second click cannot start another
        // notice board while the first is being made.
        QVERIFY(!b->isEnabled());
        WAIT_VERIFY(!b->busy());
        const fake::Request *list = f.server().last(QStringLiteral("cantina_meniuri"));
        // One day is asked for by giving it as both ends of the range.
        QCOMPARE(list->bodyKeys(), (QStringList{"de_la", "pana_la"}));
        QCOMPARE(list->bodyText("de_la"), iso);
        QCOMPARE(list->bodyText("pana_la"), iso);
        if (!fail.isEmpty()) {
            QCOMPARE(bar(s)->text(), QStringLiteral("Exception: Indisponibil."));
            QCOMPARE(bar(s)->level(), MessageBar::Level::Error);
            QVERIFY(tools.opened().isEmpty());
            QVERIFY(!QFile::exists(path));
            // After a failure the button can be used again, and neither a file nor an opened
            // viewer is left behind.
            QVERIFY(b->isEnabled());
            return;
        }
        WAIT_COMPARE(tools.opened(), QStringList{path});
        // The text is read back out of the finished PDF, so the checks cover what a reader of the
        // notice would see.
        const QString all = PdfReader(readAll(path)).all();
        QVERIFY2(all.contains(QStringLiteral("AVIZIER CANTINĂ")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Data: ") + day.toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY(all.contains(QStringLiteral("Contabil,")));
        QVERIFY(all.contains(QStringLiteral("Director,")));
        if (day == QDate(2025, 3, 28)) {
            // The day's list comes first, then the letterhead and the settings, then one fetch per
            // menu in the list's order: 1, then 2.
            QCOMPARE(actionsFrom(f, from), (QStringList{"cantina_meniuri", "cantina_antet", "cantina_setari",
                                                        "cantina_meniu_get=1", "cantina_meniu_get=2"}));
            // Lines read name, unit, price. The second menu has no title and is headed plainly
            // "Meniu". Both totals match the list: 18.75 and 7.70.
            for (const char *t : {"Meniul zilei", "Supă de legume (porție) 4.50 Lei", "Compot de mere (pahar) 2.25 Lei",
                                  "TOTAL MENIU 18.75 Lei", "Meniu Ciorbă de perișoare (porție) 5.20 Lei", "TOTAL MENIU 7.70 Lei"})
                QVERIFY2(all.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QStringLiteral(" in ") + all));
            QVERIFY(!all.contains(QStringLiteral("niciun meniu")));
        } else {
            // A day without menus has nothing to fetch, but the notice is still made, with its
            // letterhead and a line saying so.
            QCOMPARE(actionsFrom(f, from), (QStringList{"cantina_meniuri", "cantina_antet", "cantina_setari"}));
            QVERIFY(all.contains(QStringLiteral("— niciun meniu pentru această zi —")));
        }
        QVERIFY(bar(s)->text().isEmpty());
    }

    // As a new user: the hub's card, today's menu with three components, the
    // board decision with its date and act, a new component with its price,
    // that price edited, the save, and the notice board with the new menu.
    void walkThrough()
    {
        QTemporaryDir dir;
        GuiFixture f;
        QVERIFY(signIn(f));
        WAIT_VERIFY(f.find(QStringLiteral("cantinaCard_meniu")));
        // Enters through the hub's card, where the other tests push the route themselves.
        f.click(QStringLiteral("cantinaCard_meniu"));
        CantinaMeniuScreen *s = waitTop<CantinaMeniuScreen>(f);
        QVERIFY(s);
        WAIT_VERIFY(!s->loading());
        CantinaMeniuForm *form = newMenu(f, s);
        QVERIFY(form);
        typeInto(form->findChild<QLineEdit *>(QStringLiteral("cantinaMeniuTitlu")), QStringLiteral("Meniul de vineri"));
        // The components are clicked by id, so the test does not depend on their place in the
        // catalogue.
        for (qint64 id : {2, 4, 7})
            clickRow(form->lista(), rowOfComponent(form, id));
        typeInto(form->findChild<QLineEdit *>(QStringLiteral("cantinaMeniuCaNr")), QStringLiteral("14"));
        pickDate(form->findChild<DateField *>(QStringLiteral("cantinaMeniuCaData")), QDate(2025, 3, 20));
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("hotarare 14.pdf"), pdfOfSize(3000)));
        f.click(QStringLiteral("cantinaMeniuAct"));
        f.click(QStringLiteral("cantinaComponentaNoua"));
        QDialog *d = dialog(f, "cantinaComponentaDialog");
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaDenumire")), QStringLiteral("Iaurt"));
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaUm")), QStringLiteral("buc"));
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaComponentaPret")), QStringLiteral("2,5"));
        d->findChild<QPushButton *>(QStringLiteral("cantinaComponentaAdauga"))->click();
        // Three ticks and the new component make 4; the fourth appears once the catalogue has been
        // loaded again.
        WAIT_COMPARE(form->model()->bifate().size(), 4);
        // The id is given by the server and not known beforehand. The new component is the last
        // one ticked, so its id stands at the end.
        const qint64 iaurt = form->model()->bifate().ids().last();
        // The three chosen components cost 14.95 and the yoghurt 2.50, together 17.45.
        QCOMPARE(f.text(QStringLiteral("cantinaMeniuTotal")), QStringLiteral("Total meniu: 17.45 Lei"));
        // Its price corrected in the history, seen at once back in the editor.
        clickRow(form->lista(), rowOfComponent(form, iaurt), true);
        auto *h = waitTop<CantinaComponentaPreturiScreen>(f);
        WAIT_VERIFY(!h->loading() && h->preturi().size() == 1);
        // A click on the row's body edits the price; the button would delete it.
        clickRow(listOf(h, "cantinaPreturiLista"), 0);
        d = dialog(f, "cantinaPretDialog");
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("cantinaPretSuma")), QStringLiteral("2,75"));
        d->findChild<QPushButton *>(QStringLiteral("cantinaPretSalveaza"))->click();
        WAIT_COMPARE(listOf(h, "cantinaPreturiLista")->look()(0).title, QStringLiteral("2.75 Lei · de la 28.03.2025  (curent)"));
        f.router().pop();
        // The form adds up again with the new price after the history closes: 14.95 + 2.75 =
        // 17.70.
        WAIT_COMPARE(f.text(QStringLiteral("cantinaMeniuTotal")), QStringLiteral("Total meniu: 17.70 Lei"));
        f.click(QStringLiteral("cantinaMeniuSalveaza"));
        QCOMPARE(waitTop<CantinaMeniuScreen>(f), s);
        WAIT_COMPARE(s->meniuri().size(), 6);
        // Checks the decision's number, date and file together, as they were filled in at
        // different moments before the dialog and the history were opened.
        const fake::Request *saved = f.server().last(QStringLiteral("cantina_meniu_save"));
        QCOMPARE(saved->bodyText("ca_nr"), QStringLiteral("14"));
        QCOMPARE(saved->bodyText("ca_data"), QStringLiteral("2025-03-20"));
        QCOMPARE(saved->bodyText("act_nume"), QStringLiteral("hotarare 14.pdf"));
        fake::Tools tools;
        s->avizier()->click();
        WAIT_COMPARE(tools.opened().size(), 1);
        // The notice must hold the corrected price, 2.75 and not the first 2.50, and the same
        // total as the editor showed.
        const QString all = PdfReader(readAll(tools.opened().first())).all();
        QVERIFY2(all.contains(QStringLiteral("Meniul de vineri")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Iaurt (buc) 2.75 Lei")));
        QVERIFY(all.contains(QStringLiteral("TOTAL MENIU 17.70 Lei")));
    }

    // Makes pictures for a person to look at and compares nothing, so it is skipped unless a
    // folder is given.
    void shots()
    {
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("pictures only with VELATRO_SHOTS_DIR");
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaMeniuScreen *s = openList(f);
        for (const QSize &size : {QSize(1366, 768), QSize(800, 600)}) {
            f.window().resize(size);
            f.shot(QStringLiteral("cantina_meniuri_%1").arg(size.width()));
        }
        CantinaMeniuForm *form = openMenu(f, s, 1);
        for (const QSize &size : {QSize(1366, 768), QSize(800, 600)}) {
            f.window().resize(size);
            f.shot(QStringLiteral("cantina_meniu_form_%1").arg(size.width()));
        }
        f.click(QStringLiteral("cantinaComponentaNoua"));
        QDialog *d = dialog(f, "cantinaComponentaDialog");
        // The dialog is passed along so that the picture is taken of it and not of the main
        // window.
        f.shot(QStringLiteral("cantina_componenta_noua"), d);
        d->reject();
        clickRow(form->lista(), 0, true);
        waitTop<CantinaComponentaPreturiScreen>(f);
        // Lets the history finish loading before the dialog is opened over it.
        QVERIFY(TestWait::settled(f));
        f.click(QStringLiteral("cantinaPretNou"));
        d = dialog(f, "cantinaPretDialog");
        f.shot(QStringLiteral("cantina_pret_dialog"), d);
        d->reject();
    }
};

// Supplies `main` with an application object and runs the class. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestCantinaMeniuScreens)
#include "test_cantina_meniu_screens.moc"
