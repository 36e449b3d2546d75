// The questionnaire editor against the sample platform: the requests of its
// table (per kind), option fallbacks, optional members left out, the image
// procedure (size limit, type from the bytes, delete), decimal commas, text
// typed surviving a reload, SVG images not fetched, the PDF button and the
// hand-off to the preview, failures in red and answers after closing.
#include "test_teste_support.h"
#include "net_wait.h"

#include "modules/teste/screens/chestionar_detaliu_screen.h"
#include "modules/teste/screens/teste_biblioteca_screen.h"
#include "ui/dialogs.h"
#include "ui/widgets/pdf_preview.h"
#include "ui/widgets/status_view.h"
#include "settle_wait.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace teste_test;

namespace {

// Signs in, opens the questionnaire with this id and waits until its first load has ended, whether
// it succeeded or failed. Returns null when sign-in fails or the screen does not come up, so
// callers check it first. That first load already counts as one get_chestionar_detaliu request.
ChestionarDetaliuScreen *openEditor(GuiFixture &f, qint64 id)
{
    if (!signInTeacher(f))
        return nullptr;
    Teste::openEditor(id, {});
    auto *e = waitTop<ChestionarDetaliuScreen>(f);
    if (e)
        (void)TestWait::until([&] { return !e->isLoading(); });
    return e;
}

// The argument is the total number of detail requests in the test, opening included, not the
// number of new ones: the first reload after openEditor is 2, the next is 3. The loading flag is
// checked as well because the server can count a request before the screen has taken its answer.
bool reloadedAfter(GuiFixture &f, ChestionarDetaliuScreen *e, int loads)
{
    return TestWait::until([&] {
        return countOn(f.server(), kTeste, QStringLiteral("get_chestionar_detaliu")) >= loads && !e->isLoading();
    });
}

// Total of detail requests so far. Tests compare it with the expected total to prove that an
// action did not cause a reload.
int loads(GuiFixture &f) { return countOn(f.server(), kTeste, QStringLiteral("get_chestionar_detaliu")); }

void press(QDialog *d) { GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogOk"))); }

// Despite its name, the parameter is the wanted total size in bytes, not an amount to add. With
// 204800 the file is padded to exactly 204800 bytes; with 0, or anything below the encoded size,
// the PNG stays as encoded.
QByteArray pngOf(int extra)
{
    QImage img(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before being saved.
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    if (extra > b.size())
        b.append(QByteArray(extra - b.size(), '\0')); // padding after IEND still starts as a PNG
    return b;
}

// Returns the full path. The QFile is flushed and closed when it goes out of scope at the return,
// so the content is on disk before the caller uses the path. The path is good only while the
// caller's QTemporaryDir lives, because that removes the folder.
QString writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

// The index is the zero-based position in the loaded list, not the stored order number: index 4 of
// questionnaire 201 has stored order 6. It is not range-checked. Call it again after a reload
// instead of keeping the reference, since the list is then loaded anew.
const IntrebareDB &q(ChestionarDetaliuScreen *e, int i) { return e->intrebari()[i]; }

} // namespace

// Every test builds its own GuiFixture, so request counts start from zero and changes made to the
// sample data do not reach the next test. Dialog answers are the exception: they are static and
// are cleared between tests.
class TestTesteEditorScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Qt Test runs this after each test function and each data row, also after a failed one. An
    // answer prepared with setNextConfirm or setNextFile but not used would otherwise be taken by
    // the next test.
    void cleanup()
    {
        Dialogs::clearAnswers();
        QApplication::processEvents();
    }

    void opensFromALibraryCard()
    {
        GuiFixture f;
        ChestionareScreen *ws = openWorkspace(f);
        QVERIFY(ws);
        ws->selectTab(1);
        auto *b = pageOf<TesteBibliotecaScreen>(ws);
        // The card index refers to the loaded list, so the library must finish loading before card
        // 0 is opened.
        QVERIFY(TestWait::until([&] { return !b->isLoading(); }));
        b->openCard(0);
        auto *e = waitTop<ChestionarDetaliuScreen>(f);
        QVERIFY(e);
        QVERIFY(TestWait::until([&] { return !e->isLoading(); }));
        QCOMPARE(e->titluField()->text(), QStringLiteral("Fracții ordinare - test inițial"));
        QCOMPARE(e->intrebari().size(), 5);
        QVERIFY(e->pdfButton()->isVisible());
        auto *card = e->findChild<QWidget *>(QStringLiteral("intrebare_0"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("tip"))->text(), QStringLiteral("RADIO"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("punctaj"))->text(), QStringLiteral("1.5 pct"));
        // Letters and the check mark of the correct option.
        QCOMPARE(card->findChild<QWidget *>(QStringLiteral("optiune_2"))->findChild<QLabel *>(QStringLiteral("marker"))->text(),
                 QStringLiteral("C"));
        // A wrong option has no "corecta" label at all, so its absence is checked rather than its
        // visibility.
        QVERIFY(card->findChild<QWidget *>(QStringLiteral("optiune_0"))->findChild<QLabel *>(QStringLiteral("corecta")));
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("optiune_1"))->findChild<QLabel *>(QStringLiteral("corecta")));
        // The PNG of the question is fetched and shown; the SVG of an option is not fetched.
        QVERIFY(TestWait::until([&] {
            auto *img = card->findChild<QLabel *>(QStringLiteral("imagine"));
            return img && img->property("loaded").toBool();
        }));
        QVERIFY(card->findChild<QWidget *>(QStringLiteral("svgPlaceholder")));
        // The single request is the one for the question's PNG; a second would mean that the
        // option's SVG had been asked for. The count is read only after the PNG is shown.
        QCOMPARE(countOn(f.server(), QStringLiteral("/cataloage/api_cadre/imagine_blob_v3.php"), QString()), 1);
        QCOMPARE(lastOnPath(f.server(), QStringLiteral("/cataloage/api_cadre/imagine_blob_v3.php"))->queryValue(QStringLiteral("tip")),
                 QStringLiteral("enunt"));
        f.shot(QStringLiteral("teste_editor_test"));
        f.router().pop();
        // The first get_biblioteca came from opening the library; the second shows that returning
        // from the editor refreshes it.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_biblioteca"), 2));
    }

    // In this kind, questions have no points label and options carry a score instead of a letter.
    // The test makes three changes in a row, each waiting for the reload caused by the one before.
    void satisfactionKind()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 203);
        QVERIFY(e);
        QCOMPARE(e->findChild<QLabel *>(QStringLiteral("kindBadge"))->text(), QStringLiteral("SATISFACȚIE"));
        auto *card = e->findChild<QWidget *>(QStringLiteral("intrebare_0"));
        QVERIFY(!card->findChild<QLabel *>(QStringLiteral("punctaj")));
        auto *m = card->findChild<QWidget *>(QStringLiteral("optiune_3"))->findChild<QLabel *>(QStringLiteral("marker"));
        QCOMPARE(m->text(), QStringLiteral("5")); // 4.5 rounds up
        QCOMPARE(m->property("markerColor").value<QColor>(), QColor(0x43, 0xA0, 0x47));
        f.shot(QStringLiteral("teste_editor_satisfactie"));
        // Adding a question sends 1 point (no field), an option este_corecta 0.
        QDialog *d = e->_addIntrebare();
        QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("punctajField")));
        // The spaces around the text are there to be trimmed: the request must carry "Nouă?"
        // alone.
        d->findChild<QPlainTextEdit *>(QStringLiteral("enuntField"))->setPlainText(QStringLiteral("  Nouă?  "));
        press(d);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_intrebare")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("add_intrebare"));
        // The keys are compared as a list, so their order counts as well as their names. The
        // points are sent even though this dialog has no field for them.
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "chestionar_id", "enunt", "tip_intrebare", "punctaj", "obligatorie"}));
        QCOMPARE(r->bodyText("enunt"), QStringLiteral("Nouă?"));
        QCOMPARE(r->bodyValue("punctaj")->to_number<double>(), 1.0);
        // Two loads: the opening and the one after the add. Without this wait, the question passed
        // to the next dialog could come from the old list.
        QVERIFY(reloadedAfter(f, e, 2));
        QDialog *o = e->_addOptiune(q(e, 0));
        QVERIFY(!o->findChild<QCheckBox *>(QStringLiteral("corectaCheck")));
        o->findChild<QPlainTextEdit *>(QStringLiteral("etichetaField"))->setPlainText(QStringLiteral("Excelent"));
        // The comma is accepted as decimal separator, and the request carries the number 4.5, not
        // the text.
        o->findChild<QLineEdit *>(QStringLiteral("punctajField"))->setText(QStringLiteral("4,5"));
        f.shot(QStringLiteral("teste_editor_optiune_dialog"), o);
        press(o);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_optiune")));
        r = lastOn(f.server(), kTeste, QStringLiteral("add_optiune"));
        QCOMPARE(r->bodyText("este_corecta"), QStringLiteral("0"));
        QCOMPARE(r->bodyValue("punctaj_satisfactie")->to_number<double>(), 4.5);
        // A null result means that the key is absent: an unset value is left out of the body, not
        // sent as an empty string.
        QVERIFY(!r->bodyValue("valoare"));
        // Editing keeps the stored points and correctness it has no field for.
        QVERIFY(reloadedAfter(f, e, 3));
        // The dialog is confirmed untouched, so whatever it sends comes from the stored question.
        QDialog *ed = e->_editIntrebare(q(e, 0));
        press(ed);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("update_intrebare")));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("update_intrebare"))->bodyValue("punctaj")->to_number<double>(), 1.0);
    }

    // Points "2,5" read as 2.5; an unreadable text keeps 1 (add) or the stored points (edit).
    void pointsWithDecimalComma_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("sent");
        QTest::newRow("add, comma") << false << "2,5" << 2.5;
        QTest::newRow("add, emptied") << false << "" << 1.0;
        QTest::newRow("edit, comma") << true << "0,75" << 0.75;
        // Question 0 of questionnaire 201 has 1.5 points stored. The word "mult" is no number, so
        // 1.5 is sent again; the add dialog has nothing stored and falls back to 1.
        QTest::newRow("edit, word") << true << "mult" << 1.5;
    }
    void pointsWithDecimalComma()
    {
        QFETCH(bool, edit);
        QFETCH(QString, text);
        QFETCH(double, sent);
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        QDialog *d = edit ? e->_editIntrebare(q(e, 0)) : e->_addIntrebare();
        if (!edit)
            d->findChild<QPlainTextEdit *>(QStringLiteral("enuntField"))->setPlainText(QStringLiteral("Întrebare"));
        // The field starts with the same value that an unreadable text falls back to: the stored
        // 1.5 when editing, 1 when adding.
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("punctajField"))->text(),
                 edit ? QStringLiteral("1.5") : QStringLiteral("1"));
        d->findChild<QLineEdit *>(QStringLiteral("punctajField"))->setText(text);
        press(d);
        const QString action = edit ? QStringLiteral("update_intrebare") : QStringLiteral("add_intrebare");
        QVERIFY(waitOn(f.server(), kTeste, action));
        QCOMPARE(lastOn(f.server(), kTeste, action)->bodyValue("punctaj")->to_number<double>(), sent);
    }

    // What the option dialogs send, by type and fallback.
    void optionRequests_data()
    {
        // Each row names a question, a dialog and its texts, then the exact body keys expected. An
        // empty key list stands for a refusal by the dialog itself.
        QTest::addColumn<int>("question"); // index in 201
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("keys"); // empty: nothing sent
        QTest::addColumn<QString>("sentLabel");
        // These keys are expected in every add request. "valoare" follows only when a value was
        // entered.
        const QStringList base{"action", "intrebare_id", "eticheta", "este_corecta", "necesita_text"};
        // A numeric option without a label takes its value as label, so "12" is sent twice: as
        // eticheta and as valoare.
        QTest::newRow("numeric, value only") << 4 << false << ""
                                             << "12" << (base + QStringList{"valoare"}) << "12";
        // With neither label nor value, a numeric option is still sent, labelled "-".
        QTest::newRow("numeric, nothing") << 4 << false << ""
                                          << "" << base << "-";
        // A label made only of spaces counts as empty, and a radio option has no fallback, so
        // nothing may be sent.
        QTest::newRow("radio, no label") << 0 << false << "  "
                                         << "" << QStringList() << "";
        QTest::newRow("radio") << 0 << false << "1/4"
                               << "" << base << "1/4";
        // An edit does not borrow the value as label: with "oxigen" still in the value field, the
        // blank label is refused.
        QTest::newRow("edit, cleared label") << 3 << true << " "
                                             << "oxigen" << QStringList() << "";
        // An edit identifies the option by optiune_id in place of intrebare_id. Clearing the value
        // drops its key from the request.
        QTest::newRow("edit text, value cleared")
            << 3 << true << "O2"
            << "" << QStringList{"action", "optiune_id", "eticheta", "este_corecta", "necesita_text"} << "O2";
    }
    void optionRequests()
    {
        QFETCH(int, question);
        QFETCH(bool, edit);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QStringList, keys);
        QFETCH(QString, sentLabel);
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        // A copy, so the question and its first option stay valid even if the screen replaces its
        // list.
        const IntrebareDB iq = q(e, question);
        QDialog *d = edit ? e->_editOptiune(iq, iq.optiuni.first()) : e->_addOptiune(iq);
        QVERIFY(d->findChild<QCheckBox *>(QStringLiteral("corectaCheck")));
        d->findChild<QPlainTextEdit *>(QStringLiteral("etichetaField"))->setPlainText(label);
        // The field is optional here, so a dialog without one is tested by its label alone.
        if (auto *v = d->findChild<QLineEdit *>(QStringLiteral("valoareField")))
            v->setText(value);
        press(d);
        const QString action = edit ? QStringLiteral("update_optiune") : QStringLiteral("add_optiune");
        // Absence can be checked only once the application has gone quiet; counting at once would
        // pass even if a request were about to leave. The dialog must also stay open so that the
        // user can correct the text.
        if (keys.isEmpty()) {
            QVERIFY(TestWait::settled(f));
            QCOMPARE(countOn(f.server(), kTeste, action), 0);
            QVERIFY(d->isVisible());
            return;
        }
        QVERIFY(waitOn(f.server(), kTeste, action));
        const fake::Request *r = lastOn(f.server(), kTeste, action);
        QCOMPARE(r->bodyKeys(), keys);
        QCOMPARE(r->bodyText("eticheta"), sentLabel);
        if (edit)
            QCOMPARE(r->bodyText("este_corecta"), QStringLiteral("1")); // the stored flag, box left ticked
    }

    // For this question type the dialog has a second box asking for a text from the respondent.
    // The two boxes are independent, and each sends "1" when ticked.
    void radioTextNeedsText()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        auto *row = e->findChild<QWidget *>(QStringLiteral("intrebare_2"))->findChild<QWidget *>(QStringLiteral("optiune_1"));
        QVERIFY(row->findChild<QLabel *>(QStringLiteral("necesitaText")));
        QDialog *d = e->_addOptiune(q(e, 2));
        QCOMPARE(d->windowTitle(), QStringLiteral("Adaugă opțiune — Radio + Text — cu câmp completare"));
        d->findChild<QPlainTextEdit *>(QStringLiteral("etichetaField"))->setPlainText(QStringLiteral("Alta"));
        d->findChild<QCheckBox *>(QStringLiteral("necesitaCheck"))->setChecked(true);
        d->findChild<QCheckBox *>(QStringLiteral("corectaCheck"))->setChecked(true);
        press(d);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_optiune")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("add_optiune"));
        QCOMPARE(r->bodyText("necesita_text"), QStringLiteral("1"));
        QCOMPARE(r->bodyText("este_corecta"), QStringLiteral("1"));
    }

    // The 204,800-byte boundary, the type from the bytes (whatever the
    // name says), refusals sending nothing, the replace confirmation and delete.
    void imageUpload_data()
    {
        // A size of 0 means the PNG as encoded, without padding. An empty mime marks a row that
        // must be refused before any upload.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("kind"); // png, webp
        QTest::addColumn<QString>("mime"); // "" refused
        QTest::addColumn<QString>("message");
        // The limit is 200 × 1024 = 204800 bytes and is inclusive. The upper-case extension must
        // make no difference.
        QTest::newRow("at the limit") << "poza.PNG" << 204800 << "png"
                                      << "image/png"
                                      << "Imagine încărcată cu succes";
        QTest::newRow("one byte over") << "poza.png" << 204801 << "png"
                                       << ""
                                       << "Imaginea depășește 200 KB (max ~200 KB)";
        // The declared type follows the bytes: the file is sent as image/png while its name stays
        // poza.jpg.
        QTest::newRow("png named jpg") << "poza.jpg" << 0 << "png"
                                       << "image/png"
                                       << "Imagine încărcată cu succes";
        QTest::newRow("webp content") << "poza.webp" << 0 << "webp"
                                      << ""
                                      << "Fișierul nu este o imagine PNG, JPEG, GIF sau SVG.";
    }
    void imageUpload()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, kind);
        QFETCH(QString, mime);
        QFETCH(QString, message);
        GuiFixture f;
        QTemporaryDir dir;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        // The length of 24 must be given because the literal contains zero bytes; without it the
        // array would end after the fifth byte and lose the WEBP mark at offset 8.
        const QByteArray bytes = kind == QLatin1String("png") ? pngOf(size) : QByteArray("RIFF\x10\0\0\0WEBPVP8 ........", 24);
        // The file answer has to be in place before the upload call, which takes it instead of
        // showing a file dialog.
        Dialogs::setNextFile(writeFile(dir, name, bytes));
        e->_uploadImagineIntrebare(q(e, 1)); // no image yet: no confirmation
        // Both outcomes end in a message, so this wait also marks the moment from which a refused
        // row can be checked for having sent nothing.
        QVERIFY(waitBar(e->messageBar(), message));
        if (mime.isEmpty()) {
            QCOMPARE(e->messageBar()->level(), MessageBar::Level::Error);
            QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("upload_imagine_intrebare")), 0);
            return;
        }
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("upload_imagine_intrebare"));
        QVERIFY(r);
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "intrebare_id", "imagine_base64", "imagine_mime", "imagine_name"}));
        QCOMPARE(r->bodyText("imagine_mime"), mime);
        QCOMPARE(r->bodyText("imagine_name"), name);
        // Decoding must give back the file byte for byte, padding included, so the picture is not
        // re-encoded on the way.
        QCOMPARE(QByteArray::fromBase64(r->bodyText("imagine_base64").toLatin1()), bytes);
        QVERIFY(reloadedAfter(f, e, 2));
        // The flag is read from the reloaded question, which shows that the server stored the
        // image.
        QVERIFY(q(e, 1).areImagine);
    }

    void imageReplaceAndDelete()
    {
        GuiFixture f;
        QTemporaryDir dir;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        // No file is prepared here, because a "no" must end the procedure before one is chosen.
        Dialogs::setNextConfirm(false); // "Înlocuiește imaginea?" answered no
        e->_uploadImagineIntrebare(q(e, 0));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("upload_imagine_intrebare")), 0);
        // An option image: replace after yes.
        Dialogs::setNextConfirm(true);
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("o.png"), pngOf(0)));
        e->_uploadImagineOptiune(q(e, 0).optiuni[2]);
        QVERIFY(waitBar(e->messageBar(), QStringLiteral("Imagine opțiune încărcată")));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("upload_imagine_optiune"))->bodyText("optiune_id"),
                 QStringLiteral("9103"));
        QVERIFY(reloadedAfter(f, e, 2));
        Dialogs::setNextConfirm(true);
        // Deleting uses the same upload_imagine_intrebare action, with delete_imagine in place of
        // the three image keys. The flag is a JSON boolean, unlike the "0" and "1" texts of the
        // option flags.
        e->_deleteImagineIntrebare(q(e, 0));
        QVERIFY(waitBar(e->messageBar(), QStringLiteral("Imagine ștearsă")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("upload_imagine_intrebare"));
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "intrebare_id", "delete_imagine"}));
        QVERIFY(r->bodyValue("delete_imagine")->as_bool());
        QVERIFY(reloadedAfter(f, e, 3));
        QVERIFY(!q(e, 0).areImagine);
    }

    // Typed and not saved survives a reload; saved text follows the server.
    void typedTextSurvivesReload()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        // setText does not emit textEdited, so keeping this title cannot depend on that signal.
        e->titluField()->setText(QStringLiteral("Titlu nou, nesalvat"));
        e->_load();
        QVERIFY(reloadedAfter(f, e, 2));
        QCOMPARE(e->titluField()->text(), QStringLiteral("Titlu nou, nesalvat"));
        // Only the changed field is kept; the untouched description shows the server's text after
        // the reload.
        QCOMPARE(e->descriereField()->toPlainText(), QStringLiteral("Test de evaluare inițială pentru clasa a V-a"));
        e->_saveChestionar();
        QVERIFY(waitBar(e->messageBar(), QStringLiteral("Salvat cu succes!")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("update_chestionar"));
        QCOMPARE(r->bodyText("titlu"), QStringLiteral("Titlu nou, nesalvat"));
        QCOMPARE(loads(f), 2); // a save does not reload
        // The title now comes back from the server, because the save stored it there.
        e->_load();
        QVERIFY(reloadedAfter(f, e, 3));
        QCOMPARE(e->titluField()->text(), QStringLiteral("Titlu nou, nesalvat"));
    }

    void deleteConfirmationNamesTheStoredOrder()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        e->_deleteIntrebare(q(e, 4)); // fifth card, stored order 6
        // No answer was prepared this time, so the real dialog opens and its text can be read.
        QDialog *d = waitDialog(QStringLiteral("deleteIntrebareDialog"));
        QVERIFY(d);
        bool found = false;
        // The message label is found by its full text, which must show the stored number 6 and not
        // the position 5.
        for (QLabel *l : d->findChildren<QLabel *>())
            found |= l->text() == QStringLiteral("Sigur doriți să ștergeți întrebarea #6?\n\nAtenție: trebuie șterse mai întâi toate opțiunile!");
        QVERIFY(found);
        d->reject();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("delete_intrebare")), 0);
        // The server refuses while options remain: red, no reload.
        Dialogs::setNextConfirm(true);
        e->_deleteIntrebare(q(e, 4));
        QVERIFY(waitBar(e->messageBar(), QStringLiteral("Eroare: Exception: Întrebarea are opțiuni; ștergeți-le mai întâi.")));
        QCOMPARE(e->messageBar()->level(), MessageBar::Level::Error);
        // Still only the opening load: the refused delete left the list as it was.
        QCOMPARE(loads(f), 1);
        Dialogs::setNextConfirm(true);
        e->_deleteOptiune(q(e, 4).optiuni.first());
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("delete_optiune")));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("delete_optiune"))->bodyText("optiune_id"), QStringLiteral("9141"));
        QVERIFY(reloadedAfter(f, e, 2));
    }

    // No questions: no PDF button. With questions: the preview opens with
    // the document of the typed title.
    void pdfButtonAndPreview()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 202);
        QVERIFY(e);
        QVERIFY(e->intrebari().isEmpty());
        QVERIFY(!e->pdfButton()->isVisible());
        // Called directly, past the hidden button, to show that the method itself also stops on an
        // empty list. The message is set at once, so no wait is needed.
        e->_previzualizarePdf();
        QCOMPARE(e->messageBar()->text(), QStringLiteral("Nu sunt întrebări în chestionar"));
        f.router().pop();
        // The popped screen may already be destroyed, so the pointer is dropped before it is used
        // for the second questionnaire. The user is still signed in, hence the direct call instead
        // of the helper.
        e = nullptr;
        Teste::openEditor(201, {});
        e = waitTop<ChestionarDetaliuScreen>(f);
        QVERIFY(e && TestWait::until([&] { return !e->isLoading(); }));
        QVERIFY(e->pdfButton()->isVisible());
        // With an empty title, the preview falls back to "Previzualizare PDF martor".
        e->titluField()->setText(QString());
        GuiFixture::click(e->pdfButton());
        auto *preview = waitTop<PdfPreviewScreen>(f, 15000);
        QVERIFY(preview);
        QCOMPARE(preview->title(), QStringLiteral("Previzualizare PDF martor"));
        QVERIFY(preview->bytes().startsWith("%PDF"));
        // A fixed time makes the name predictable: spaces become underscores, then come eight date
        // digits, an underscore and six time digits.
        QVERIFY(PdfPreviewScreen::fileNameFor(preview->title(), QDateTime(QDate(2026, 12, 26), QTime(8, 0)))
                    .startsWith(QStringLiteral("Previzualizare_PDF_martor_20261226_080000")));
        f.shot(QStringLiteral("teste_editor_preview"));
    }

    void failedChangeIsRed()
    {
        GuiFixture f;
        // Only the save is refused; the load still gets its normal answer, so the editor opens as
        // usual.
        f.server().on(kTeste, QStringLiteral("update_chestionar"), fake::Reply::refused(QStringLiteral("Nu se poate salva")));
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        e->_saveChestionar();
        QVERIFY(waitBar(e->messageBar(), QStringLiteral("Eroare: Exception: Nu se poate salva")));
        QCOMPARE(e->messageBar()->level(), MessageBar::Level::Error);
    }

    void answersAfterClosingIgnored()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        // The answer is sent once the editor closed.
        f.server().on(kTeste, QStringLiteral("add_intrebare"), fake::Reply::ok(bj::object{{"intrebare_id", 5}}).until(e));
        QDialog *d = e->_addIntrebare();
        d->findChild<QPlainTextEdit *>(QStringLiteral("enuntField"))->setPlainText(QStringLiteral("x"));
        press(d);
        // The request must have reached the server before the editor is closed, or there would be
        // no late answer to test.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_intrebare")));
        f.router().pop();
        QVERIFY(TestWait::repliesTaken(f));
        // A successful add normally reloads the questionnaire, so a total of 1 shows that the late
        // answer triggered nothing.
        QCOMPARE(loads(f), 1);
    }

    // Keyboard only: Enter in a dialog's field confirms it, Esc cancels it.
    void keyboardPass()
    {
        GuiFixture f;
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        QDialog *d = e->_addIntrebare();
        d->findChild<QPlainTextEdit *>(QStringLiteral("enuntField"))->setPlainText(QStringLiteral("Prin tastatură"));
        f.shot(QStringLiteral("teste_editor_intrebare_dialog"), d);
        auto *pct = d->findChild<QLineEdit *>(QStringLiteral("punctajField"));
        pct->setFocus();
        // Enter is pressed in the single-line points field, since in the multi-line statement it
        // would start a new line.
        QTest::keyClick(pct, Qt::Key_Return);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_intrebare")));
        QVERIFY(reloadedAfter(f, e, 2));
        // The dialog may be deleted when it closes. QPointer then turns null, so the wait below
        // accepts either a deleted or a hidden dialog.
        QPointer<QDialog> o = e->_addOptiune(q(e, 0));
        auto *label = o->findChild<QPlainTextEdit *>(QStringLiteral("etichetaField"));
        // The label is filled in so that a wrong confirmation would really send a request instead
        // of being refused as empty.
        label->setPlainText(QStringLiteral("nu"));
        QTest::keyClick(o, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return o.isNull() || !o->isVisible(); }));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("add_optiune")), 0);
    }

    void failedLoadShowsError()
    {
        GuiFixture f;
        // The refusal is registered before opening because the editor asks for its data as it
        // opens. openEditor still returns the screen, as a failed load also ends the loading
        // state.
        f.server().on(kTeste, QStringLiteral("get_chestionar_detaliu"), fake::Reply::refused(QStringLiteral("Nu există")));
        ChestionarDetaliuScreen *e = openEditor(f, 201);
        QVERIFY(e);
        QCOMPARE(e->findChild<StatusView *>()->errorText(), QStringLiteral("Eroare: Exception: Nu există"));
    }
};

// Creates the application object and runs the private slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestTesteEditorScreen)
#include "test_teste_editor_screen.moc"
