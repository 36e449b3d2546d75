// The subject templates manager and editor against the sample platform,
// signed in as the secretariat: the list with and without a level (dates,
// the combined level's chip, the empty texts), the editor's initial values,
// its checks in order, the count with blank rows, the move rule, removal,
// the exact save body (an id only for edits), a refused save that keeps the
// dialog open, and the row actions with their cache refreshes.
// VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "gui_fixture.h"
#include "modules/foi_matricole/screens/fm_template_editor_dialog.h"
#include "modules/foi_matricole/screens/fm_templates_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Loads fm.json into the platform's state on first use and returns that entry by reference, so
// setting a flag in it changes how the sample platform answers from then on.
json::object &fmState(GuiFixture &f)
{
    if (!f.platform().state.contains("fm"))
        f.platform().state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
    return f.platform().state["fm"].as_object();
}

// Brings the application up to the templates screen with its first list answered. Any step that
// does not succeed leaves ok false, and tests check it first because the other helpers use
// screen() without a null check.
struct Manager {
    GuiFixture f;
    bool ok = false;
    explicit Manager(const std::function<void(GuiFixture &)> &before = {})
    {
        if (!f.start() || !f.signInSecretar())
            return;
        if (before)
            before(f);
        // Without the requests of sign-in, the first list request recorded is the one made by
        // opening the screen.
        f.server().clearRequests();
        f.open(QStringLiteral("/foi-matricole/templates"));
        ok = f.waitForRequest(QStringLiteral("fm_template_lista")) && rowsShown();
    }
    TemplateManagerScreen *screen() const { return f.findType<TemplateManagerScreen>(); }
    // Accepts rows or the empty text, since both mean that the list was answered. A list that
    // failed to load shows neither, so the wait then ends with false.
    bool rowsShown()
    {
        return TestWait::until([&] {
            return screen() && (screen()->model()->rowCount() > 0 || f.find(QStringLiteral("fmTplGol")));
        });
    }
    QString bar() const
    {
        auto *b = screen()->findChild<MessageBar *>();
        return b ? b->text() : QString();
    }
    // The row actions are widgets set on the table's cells, not model items, so they are reached
    // through the index of the action column. Gives null when the row has no such cell or button.
    QToolButton *rowButton(int row, const QString &name) const
    {
        QWidget *cell = screen()->tabel()->indexWidget(screen()->model()->index(row, TemplateManagerScreen::Actiuni));
        return cell ? cell->findChild<QToolButton *>(name) : nullptr;
    }
    // Runs `inDialog` on the editor once it is shown (it is modal).
    static void whenEditorShown(std::function<void(TemplateEditorDialog *)> inDialog)
    {
        // The function is shared because it has to schedule itself again every 20 ms until the
        // editor is the active modal widget. Each timer holds its own copy, so clearing the stored
        // one does not destroy the copy that is running.
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [poll, inDialog] {
            if (auto *d = qobject_cast<TemplateEditorDialog *>(QApplication::activeModalWidget())) {
                inDialog(d);
                *poll = nullptr; // the stored copy held the last other reference
                return;
            }
            QTimer::singleShot(20, *poll);
        };
        QTimer::singleShot(20, *poll);
    }
};

// Fills the editor with the given subjects, adding rows until there are enough. It removes none: a
// surplus row gets an empty text, because value() returns an empty string past the end of the
// list.
void setRows(TemplateEditorDialog &d, const QStringList &rows)
{
    while (d.randuri().size() < rows.size())
        d._adaugaDisciplina();
    const QList<QLineEdit *> edits = d.findChildren<QLineEdit *>(QStringLiteral("fmTplDisciplina"));
    // The rows' order is that of the dialog; fill them by their position labels.
    for (QLineEdit *e : edits) {
        const QString pos = e->parentWidget()->findChild<QLabel *>(QStringLiteral("fmTplPozitie"))->text();
        // The label "3." loses its dot, becomes 3 and picks entry 2. Going by the label matters
        // because findChildren follows the order of the child objects, which need not be the order
        // shown.
        e->setText(rows.value(pos.chopped(1).toInt() - 1));
    }
}

} // namespace

// The tests reach the editor in two ways. Some build it directly and can inspect it step by step.
// Others open it from the screen, where it is modal, and pass their steps to whenEditorShown
// before the click.
class TestFmTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { QApplication::processEvents(); }

    void listAndFilters()
    {
        Manager m;
        QVERIFY(m.ok);
        // Without a level filter the parameter is left out altogether, not sent empty.
        QVERIFY(!m.f.server().last(QStringLiteral("fm_template_lista"))->hasQuery(QStringLiteral("nivel")));
        QStandardItemModel *model = m.screen()->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->item(0, TemplateManagerScreen::Denumire)->text(), QStringLiteral("Gimnaziu 2024"));
        QCOMPARE(model->item(0, TemplateManagerScreen::NrDiscipline)->text(), QStringLiteral("12"));
        QCOMPARE(model->item(0, TemplateManagerScreen::Modificat)->text(), QStringLiteral("15.09.2024 14:30"));
        // A template without a usable date shows an empty cell, not a placeholder.
        QCOMPARE(model->item(1, TemplateManagerScreen::Modificat)->text(), QString());
        // The level is drawn by a label set on the cell, so its text is read from that widget and
        // not from the model item.
        auto *chip = m.screen()->tabel()->indexWidget(model->index(2, TemplateManagerScreen::Nivel))->findChild<QLabel *>();
        QCOMPARE(chip->text(), QStringLiteral("I-VIII (combinat)"));
        // The combined level is shown in the list, but there is no filter button for it.
        QVERIFY(!m.f.find(QStringLiteral("fmTplFiltru_combinat")));
        m.f.shot(QStringLiteral("fm_templates_lista"));

        QVERIFY(m.f.click(QStringLiteral("fmTplFiltru_lic")));
        // The opening already recorded a list request, so waiting for just any request of this
        // name could be met by the old one. The level parameter marks the new one.
        QVERIFY(TestWait::until([&] {
            return m.f.server().last(QStringLiteral("fm_template_lista"))->hasQuery(QStringLiteral("nivel"));
        }));
        QCOMPARE(m.f.server().last(QStringLiteral("fm_template_lista"))->queryValue(QStringLiteral("nivel")), QStringLiteral("lic"));
        QVERIFY(TestWait::until([&] { return m.f.find<QLabel>(QStringLiteral("fmTplGol")); }));
        // With a filter on, the empty text names the chosen level. The unfiltered empty list has a
        // different text, checked in emptyAndFailedLists.
        QCOMPARE(m.f.find<QLabel>(QStringLiteral("fmTplGol"))->text(), QStringLiteral("Niciun template pentru nivel Liceal."));
        QCOMPARE(m.f.find<QLabel>(QStringLiteral("fmTplGolIndiciu"))->text(),
                 QStringLiteral("Apasă „Adaugă template\" pentru a crea unul.\nSau apasă ? pentru ghid."));
        m.f.shot(QStringLiteral("fm_templates_gol"));
    }

    void emptyAndFailedLists()
    {
        Manager m([](GuiFixture &f) {
            f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_template_lista"),
                          fake::Reply::json(R"({"success": true, "data": {"templates": []}})"));
        });
        QVERIFY(m.ok);
        QCOMPARE(m.f.find<QLabel>(QStringLiteral("fmTplGol"))->text(), QStringLiteral("Nu ai creat încă niciun template."));
        // The answer is valid JSON and claims success, but the list holds a number where a
        // template object belongs. It must be reported as an error and not be shown as an empty
        // list.
        m.f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_template_lista"),
                        fake::Reply::json(R"({"success": true, "data": {"templates": [5]}})"));
        QVERIFY(m.f.click(QStringLiteral("fmTplRefresh")));
        QVERIFY(TestWait::until([&] { return m.f.find(QStringLiteral("fmTplListaEroare")); }));
        // Only the beginning is compared, since the rest is the detail of the reading error.
        QVERIFY(m.f.find<QLabel>(QStringLiteral("fmTplListaEroare"))->text().startsWith(QStringLiteral("Eroare încărcare templates: ")));
        m.f.shot(QStringLiteral("fm_templates_eroare"));
    }

    void newTemplateChecksAndBody()
    {
        Manager m;
        QVERIFY(m.ok);
        // No template given means a new one. The dialog is a local declared after m, so it is
        // destroyed before the window that is its parent, and the window has no child left to
        // delete.
        TemplateEditorDialog d(m.f.ctx(), std::nullopt, &m.f.window());
        QCOMPARE(d.windowTitle(), QStringLiteral("Adaugă template de discipline"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza"))->text(), QStringLiteral("Creează template"));
        QCOMPARE(d.nivel(), NivelFM::lic);
        // A new template starts with one blank row, and the last remaining row cannot be deleted,
        // so its button is disabled.
        QCOMPARE(d.randuri(), QStringList{QString()});
        QVERIFY(!d.findChild<QToolButton *>(QStringLiteral("fmTplSterge"))->isEnabled());
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->maxLength(), 255);
        QVERIFY(!d.findChild<QWidget *>(QStringLiteral("fmTplNivel_combinat")));
        QVERIFY(d.maximumWidth() <= 720 && d.maximumHeight() <= 720);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        m.f.shot(QStringLiteral("fm_template_nou"), &d);

        // The name is checked first, then the subjects.
        setRows(d, {QStringLiteral("Română"), QString(), QStringLiteral("  Matematică  ")});
        // The number counts rows, so the blank one in the middle is included. The saved body
        // further down leaves that row out.
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("fmTplNumar"))->text(), QStringLiteral("3 discipline"));
        // A name made only of spaces counts as empty. The subjects are valid here, so the error
        // can only come from the name.
        d.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("   "));
        m.f.server().clearRequests();
        GuiFixture::click(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        QCOMPARE(d.eroare(), QStringLiteral("Denumire obligatorie."));
        // A second editor with a good name and only its blank starting row, so the check of the
        // subjects is the one that fails.
        TemplateEditorDialog gol(m.f.ctx(), std::nullopt, &m.f.window());
        gol.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("Clasa 12"));
        GuiFixture::click(gol.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        QCOMPARE(gol.eroare(), QStringLiteral("Adaugă măcar o disciplină."));
        // Both refusals happen in the dialog, before anything is sent.
        QCOMPARE(m.f.server().count(QStringLiteral("fm_template_salveaza")), 0);

        d.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("  Clasa 12 științe umane "));
        GuiFixture::click(d.findChild<QWidget *>(QStringLiteral("fmTplNivel_gim")));
        GuiFixture::click(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        const fake::Request *r = m.f.waitForRequest(QStringLiteral("fm_template_salveaza"));
        QVERIFY(r);
        // The request alone is not enough: the dialog is accepted only after the answer has been
        // handled.
        QVERIFY(TestWait::until([&] { return d.result() == QDialog::Accepted; }));
        // The name and subjects are trimmed, and the order is numbered without a gap: Matematică
        // stood in the third row but is sent as 2, because the blank second row is dropped.
        const json::value want = *jr::parse(QByteArrayLiteral(
            R"({"denumire": "Clasa 12 științe umane", "nivel": "gim", "discipline": [{"ordine": 1, "disciplina": "Română"},
                {"ordine": 2, "disciplina": "Matematică"}]})"));
        // Comparing the serialised texts makes the check exact: an extra key such as id_template
        // fails it, and so does a different order of keys. A failure also prints both bodies.
        QCOMPARE(QString::fromStdString(json::serialize(*r->json)), QString::fromStdString(json::serialize(want)));
    }

    void editSendsItsId()
    {
        Manager m;
        QVERIFY(m.ok);
        // The subjects are listed out of order on purpose, with 2 before 1. The editor must show
        // them by their ordine value, so Matematică comes first.
        TemplateDiscipline t = TemplateDiscipline::fromJson(jr::parse(QByteArrayLiteral(
                                                                          R"({"id_template": 12, "denumire": "Clasa 12 real", "nivel": "combinat",
                "discipline": [{"ordine": 2, "disciplina": "Fizică"}, {"ordine": 1, "disciplina": "Matematică"}]})"))
                                                                ->as_object());
        TemplateEditorDialog d(m.f.ctx(), t, &m.f.window());
        QCOMPARE(d.windowTitle(), QStringLiteral("Editează template de discipline"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza"))->text(), QStringLiteral("Actualizează"));
        QCOMPARE(d.randuri(), (QStringList{"Matematică", "Fizică"}));
        m.f.server().clearRequests();
        GuiFixture::click(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        const fake::Request *r = m.f.waitForRequest(QStringLiteral("fm_template_salveaza"));
        QVERIFY(r);
        // The id goes back as a JSON number. It is what separates an update from a new template.
        QCOMPARE(r->json->as_object().at("id_template").as_int64(), 12);
        // A level read as combined and not changed goes back as such.
        QCOMPARE(r->bodyText("nivel"), QStringLiteral("combinat"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        m.f.shot(QStringLiteral("fm_template_editare"), &d);
    }

    void moveAndRemove()
    {
        Manager m;
        QVERIFY(m.ok);
        TemplateEditorDialog d(m.f.ctx(), std::nullopt, &m.f.window());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        setRows(d, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The second argument is a gap between rows, counted while the moved row is still in
        // place. With three rows, moving 0 to 3 puts A after C, and moving 2 to 0 puts it back in
        // front.
        d._muta(0, 3);
        QCOMPARE(d.randuri(), (QStringList{"B", "C", "A"}));
        d._muta(2, 0);
        QCOMPARE(d.randuri(), (QStringList{"A", "B", "C"}));
        // Dropped below the middle of the second row: the first row lands second.
        QTest::qWait(50);
        // The layout needs the short wait above before positions mean anything. The rows are then
        // sorted by their height on screen, because findChildren does not promise the visible
        // order.
        QList<QWidget *> rows = d.zonaRanduri()->findChildren<QWidget *>(QStringLiteral("fmTplRand"));
        std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        // A point just above the lower edge of the second row lies past its middle, so it stands
        // for gap 2, the one after that row. Moving row 0 there gives B, A, C.
        const int y = rows[1]->geometry().bottom() - 1;
        QCOMPARE(d.indexLaPozitie(y), 2);
        d._muta(0, d.indexLaPozitie(y));
        QCOMPARE(d.randuri(), (QStringList{"B", "A", "C"}));
        QStringList pozitii;
        for (QWidget *r : d.zonaRanduri()->findChildren<QWidget *>(QStringLiteral("fmTplRand")))
            pozitii << r->findChild<QLabel *>(QStringLiteral("fmTplPozitie"))->text();
        // Sorted because the widgets may come in any order. The check is that after the moves the
        // labels are still 1 to 3 with no repeats.
        std::sort(pozitii.begin(), pozitii.end());
        QCOMPARE(pozitii, (QStringList{"1.", "2.", "3."}));
        d._stergeDisciplina(0);
        d._stergeDisciplina(0);
        QCOMPARE(d.randuri(), QStringList{"C"});
        // Removing the only remaining row does nothing, so the editor keeps at least one row.
        d._stergeDisciplina(0);
        QCOMPARE(d.randuri(), QStringList{"C"});
        QTest::qWait(20);
        // Only visible buttons are checked, so a row that was taken out but not yet destroyed
        // cannot fail the test.
        for (QToolButton *b : d.findChildren<QToolButton *>(QStringLiteral("fmTplSterge")))
            if (b->isVisible())
                QVERIFY(!b->isEnabled());
    }

    void refusedSaveKeepsTheDialog()
    {
        // The flag is set in the platform's state before the screen opens, and it makes the sample
        // platform refuse the save.
        Manager m([](GuiFixture &f) { fmState(f)["refuza_template"] = true; });
        QVERIFY(m.ok);
        TemplateEditorDialog d(m.f.ctx(), std::nullopt, &m.f.window());
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("Gimnaziu 2024"));
        setRows(d, {QStringLiteral("Română")});
        GuiFixture::click(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        // Waits for both the message and the end of saving, since the button is expected to be
        // usable again only after that.
        QVERIFY(TestWait::until([&] { return !d.eroare().isEmpty() && !d.salvare(); }));
        QCOMPARE(d.eroare(), QStringLiteral("Există deja un template cu această denumire."));
        QVERIFY(d.isVisible());
        // Zero is the result of a dialog that was not accepted. Together with isVisible() it shows
        // that the dialog is still waiting for a second attempt.
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.randuri(), QStringList{"Română"});
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("fmTplSalveaza"))->isEnabled());
        // The message comes from the server, so it must be shown as plain text and not have markup
        // in it interpreted.
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("fmTplEroare"))->textFormat(), Qt::PlainText);
        m.f.shot(QStringLiteral("fm_template_eroare"), &d);
    }

    void duplicateCreatesANewOne()
    {
        Manager m;
        QVERIFY(m.ok);
        // The number of list requests so far, compared at the end to show that the save caused a
        // new read.
        const int liste = m.f.server().count(QStringLiteral("fm_template_lista"));
        QString titlu, nume;
        // Scheduled before the click, because the editor is modal. The values are copied out and
        // compared later: a QCOMPARE in here would return only from the lambda, and the dialog is
        // gone by the time the test goes on.
        Manager::whenEditorShown([&](TemplateEditorDialog *d) {
            titlu = d->windowTitle();
            nume = d->findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->text();
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        });
        GuiFixture::click(m.rowButton(0, QStringLiteral("fmTplDuplica")));
        QVERIFY(m.f.waitForRequest(QStringLiteral("fm_template_salveaza")));
        QCOMPARE(titlu, QStringLiteral("Adaugă template de discipline"));
        QCOMPARE(nume, QStringLiteral("Gimnaziu 2024 (copie)"));
        // The copy is sent without the id of its source. With it, the save would be an edit of
        // Gimnaziu 2024 and the list would stay at three templates.
        QVERIFY(!m.f.server().last(QStringLiteral("fm_template_salveaza"))->json->as_object().contains("id_template"));
        QVERIFY(TestWait::until([&] { return m.screen()->model()->rowCount() == 4; }));
        QVERIFY(m.f.server().count(QStringLiteral("fm_template_lista")) > liste);
    }

    void editRefreshesTheTemplate()
    {
        Manager m;
        QVERIFY(m.ok);
        Manager::whenEditorShown([](TemplateEditorDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("Gimnaziu 2025"));
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        });
        GuiFixture::click(m.rowButton(0, QStringLiteral("fmTplEditeaza")));
        // Editing first reads the full template from the server and opens the editor with that.
        // Duplicating depends on the same read, which is why the failure below is tried through
        // the copy button.
        QVERIFY(m.f.waitForRequest(QStringLiteral("fm_template_obtine")));
        QVERIFY(m.f.waitForRequest(QStringLiteral("fm_template_salveaza")));
        QCOMPARE(m.f.server().last(QStringLiteral("fm_template_salveaza"))->json->as_object().at("id_template").as_int64(), 1);
        // The new name has to come through the list, so the wait is on the row and not on the save
        // request.
        QVERIFY(TestWait::until([&] {
            return m.screen()->model()->item(0, TemplateManagerScreen::Denumire)->text() == QStringLiteral("Gimnaziu 2025");
        }));
        // A failed read opens no dialog.
        m.f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_template_obtine"),
                        fake::Reply::json(R"({"success": true, "data": {"discipline": 4}})"));
        GuiFixture::click(m.rowButton(0, QStringLiteral("fmTplDuplica")));
        QVERIFY(TestWait::until([&] { return m.bar().startsWith(QStringLiteral("Eroare clonare: ")); }));
    }

    void addRefreshesBothLists()
    {
        Manager m;
        QVERIFY(m.ok);
        QVERIFY(m.f.click(QStringLiteral("fmTplFiltru_primar")));
        QVERIFY(TestWait::until([&] { return m.screen()->model()->rowCount() == 1; }));
        Manager::whenEditorShown([](TemplateEditorDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("Primar nou"));
            // A new template starts at the upper secondary level, so the level has to be changed
            // for it to appear under the filter that is on.
            GuiFixture::click(d->findChild<QWidget *>(QStringLiteral("fmTplNivel_primar")));
            d->findChild<QLineEdit *>(QStringLiteral("fmTplDisciplina"))->setText(QStringLiteral("Matematică"));
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("fmTplSalveaza")));
        });
        QVERIFY(m.f.click(QStringLiteral("fmTplAdaugaTemplate")));
        // The filtered list goes from one row to two.
        QVERIFY(TestWait::until([&] { return m.screen()->model()->rowCount() == 2; }));
        QVERIFY(m.f.click(QStringLiteral("fmTplFiltru_toate")));
        // The unfiltered list was read at opening with three templates. Four rows now show that
        // the save refreshed this list too, and not only the one on screen.
        QVERIFY(TestWait::until([&] { return m.screen()->model()->rowCount() == 4; }));
    }

    void deletion()
    {
        Manager m;
        QVERIFY(m.ok);
        Dialogs::setNextConfirm(false);
        GuiFixture::click(m.rowButton(0, QStringLiteral("fmTplStergeTemplate")));
        // Gives a deletion sent in spite of the refusal time to reach the server before the count
        // is checked.
        QTest::qWait(100);
        QCOMPARE(m.f.server().count(QStringLiteral("fm_template_sterge")), 0);
        Dialogs::setNextConfirm(true);
        GuiFixture::click(m.rowButton(0, QStringLiteral("fmTplStergeTemplate")));
        const fake::Request *r = m.f.waitForRequest(QStringLiteral("fm_template_sterge"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("id_template"), QStringLiteral("1"));
        QVERIFY(TestWait::until([&] { return m.bar() == QStringLiteral("Template șters"); }));
        // The list follows the deletion, from three templates to two.
        QVERIFY(TestWait::until([&] { return m.screen()->model()->rowCount() == 2; }));
        // The answer has success as the number 0, not as a boolean, and it must still be treated
        // as a failure.
        m.f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_template_sterge"), fake::Reply::json(R"({"success": 0})"));
        Dialogs::setNextConfirm(true);
        GuiFixture::click(m.rowButton(0, QStringLiteral("fmTplStergeTemplate")));
        QVERIFY(TestWait::until([&] { return m.bar() == QStringLiteral("Ștergere eșuată"); }));

        // The dialog is built directly here to check its text and take its picture, since the
        // deletions above were answered in advance. It is declared after m, so it is deleted
        // before its parent window.
        std::unique_ptr<QDialog> d(TemplateManagerScreen::dialogStergere(&m.f.window(), QStringLiteral("Gimnaziu 2024")));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fmTplStergereText"))->text(),
                 QStringLiteral("Sigur ștergi template-ul „Gimnaziu 2024\"?"));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        m.f.shot(QStringLiteral("fm_template_stergere"), d.get());
    }
};

// The tests create widgets, so this main() sets up a QApplication before it runs them. The moc
// include must stay below the class it describes.
QTEST_MAIN(TestFmTemplates)
#include "test_fm_templates.moc"
