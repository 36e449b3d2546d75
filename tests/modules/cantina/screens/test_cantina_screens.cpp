// The canteen's screens against the sample platform, signed in as the
// canteen account: the hub (title with the unit, the eight cards in order,
// the disabled one with its chip, the keyboard, "Contul meu", sign-out
// without a question); F1 on every canteen screen opening the canteen's
// guide; the reports (the period of the month, each report's
// actions and keys on the wire, the header before the settings, the file in
// Downloads with its message and its opening, a failed header failing the
// report, the busy cards, the cash book's pages with their header, number
// and carried sums, the payer picker's choices and filter); and the
// proposals (blank refused, the trimmed send, the field emptied and the
// subject kept, a refusal keeping the text). VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "core/session/app_context.h"
#include "fake_tools.h"
#include "cantina_test_support.h"
#include "gui_fixture.h"
#include "help_on_f1.h"
#include "modules/cantina/screens/cantina_client_picker_dialog.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_factura_form_screen.h"
#include "modules/cantina/screens/cantina_hub_screen.h"
#include "modules/cantina/screens/cantina_meniu_form_screen.h"
#include "modules/cantina/screens/cantina_propuneri_screen.h"
#include "modules/cantina/screens/cantina_rapoarte_screen.h"
#include "platform/desktop.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/help_dialog.h"
#include "ui/router.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

const QString kEp = SamplePlatform::secretariat;

using cantina_test::bar;
using cantina_test::open;
using cantina_test::signIn;
using cantina_test::waitTop;

TapCard *card(QWidget *s, const char *name) { return s->findChild<TapCard *>(QString::fromLatin1(name)); }

QStringList bodyKeys(const fake::Request *r) { return r ? r->bodyKeys() : QStringList{QStringLiteral("<none>")}; }

// The canteen actions that arrived, in order, from `from` on.
QStringList actionsFrom(GuiFixture &f, int from)
{
    QStringList out;
    const QList<fake::Request> &all = f.server().requests();
    for (int i = from; i < all.size(); ++i) {
        if (all[i].action().startsWith(QLatin1String("cantina_")))
            out << all[i].action();
    }
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

_ClientPickerDialog *openPicker(GuiFixture &f, CantinaRapoarteScreen *s)
{
    card(s, "cantinaRaportElevi")->click();
    auto *d = qobject_cast<_ClientPickerDialog *>(f.waitForDialog(QStringLiteral("cantinaClientPicker")));
    if (!d || !TestWait::until([d] { return !d->loading(); }))
        return nullptr;
    return d;
}

} // namespace

class TestCantinaScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { Clock::setForTests({}); }

    // The canteen's editors ask before typed input is dropped; untouched
    // ones, and a "no", keep the user where they were.
    void editorsAskBeforeDroppingInput_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::newRow("new invoice") << "factura"
                                     << "cantinaLinieDenumire0";
        QTest::newRow("new menu") << "meniu_form"
                                  << "cantinaMeniuTitlu";
        QTest::newRow("new payer") << "client"
                                   << "cantinaClient_nume";
    }
    void editorsAskBeforeDroppingInput()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        GuiFixture f;
        QVERIFY(signIn(f));
        QWidget *hub = f.router().currentScreen();
        auto ready = [](QWidget *w) {
            if (auto *fa = qobject_cast<CantinaFacturaFormScreen *>(w))
                return fa->incarcat();
            if (auto *m = qobject_cast<CantinaMeniuForm *>(w))
                return !m->loading();
            return true;
        };
        auto openEditor = [&] {
            QWidget *w = f.router().pushScreen(Cantina::hubRoute, screen);
            QLineEdit *e = nullptr;
            const bool editable = TestWait::until([&] {
                e = w ? w->findChild<QLineEdit *>(field) : nullptr;
                return e && ready(w) && e->isVisible() && e->isEnabled() && !e->isReadOnly();
            });
            return std::pair{w, editable ? e : nullptr};
        };
        auto [w, e] = openEditor();
        QVERIFY(e);
        // Untouched: leaves without a question.
        QVERIFY(!UnsavedChanges::in(w));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == hub; }));

        std::tie(w, e) = openEditor();
        QVERIFY(e);
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("Test"));
        QVERIFY(UnsavedChanges::in(w));
        Dialogs::setNextConfirm(false);
        QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.router().currentScreen(), w);
        QCOMPARE(e->text(), QStringLiteral("Test"));
        Dialogs::setNextConfirm(true);
        // Back in the window the question left.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == hub; }));
    }

    void hubTitleAndCards()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        QVERIFY(f.waitForLocation(QStringLiteral("/cantina")));
        auto *hub = waitTop<CantinaHubScreen>(f);
        QVERIFY(hub);
        QCOMPARE(f.text(QStringLiteral("homeTitle")),
                 QStringLiteral("Administrator cantină — Liceul Teoretic „Vasile Alecsandri” Bacău"));
        QCOMPARE(CantinaHubScreen::titleFor(QString()), QStringLiteral("Administrator cantină"));
        QStringList titles;
        for (TapCard *c : hub->findChildren<TapCard *>())
            titles << c->findChild<QLabel *>(QStringLiteral("cantinaCardTitle"))->text();
        QCOMPARE(titles, (QStringList{"Clienți", "Facturi & e-Factura", "Încasări & registru casă", "Meniu & avizier",
                                      "Rapoarte", "Propuneri & observații", "Contul meu", "Cheltuieli & rețetar"}));
        TapCard *later = card(hub, "cantinaCard_cheltuieli");
        QVERIFY(!later->isEnabled());
        QVERIFY(later->findChild<QLabel *>(QStringLiteral("cantinaCardChip")));
        QVERIFY(!later->findChild<QLabel *>(QStringLiteral("cantinaCardChevron")));
        QVERIFY(card(hub, "cantinaCard_rapoarte")->findChild<QLabel *>(QStringLiteral("cantinaCardChevron")));
        QTest::mouseClick(later, Qt::LeftButton);
        QCOMPARE(f.router().currentScreen(), hub);
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_hub_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_hub_800"));
    }

    // Every available card opens with the keyboard and Esc comes back.
    void hubKeyboard_data()
    {
        QTest::addColumn<QString>("cardName");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("location");
        QTest::newRow("reports by Space") << "cantinaCard_rapoarte" << int(Qt::Key_Space) << "";
        QTest::newRow("proposals by Enter") << "cantinaCard_propuneri" << int(Qt::Key_Return) << "";
        QTest::newRow("payers placeholder") << "cantinaCard_clienti" << int(Qt::Key_Space) << "";
        QTest::newRow("account") << "cantinaCard_cont" << int(Qt::Key_Return) << "/parole-acces";
    }
    void hubKeyboard()
    {
        QFETCH(QString, cardName);
        QFETCH(int, key);
        QFETCH(QString, location);
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *hub = waitTop<CantinaHubScreen>(f);
        QVERIFY(hub);
        TapCard *c = hub->findChild<TapCard *>(cardName);
        QVERIFY(c);
        QVERIFY(c->focusPolicy() & Qt::TabFocus);
        c->setFocus();
        QTest::keyClick(c, Qt::Key(key));
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() != hub; }));
        if (!location.isEmpty())
            QCOMPARE(f.location(), location);
        QWidget *top = f.router().currentScreen();
        QTest::keyClick(top, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == hub; }));
    }

    void hubSignOut()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *hub = waitTop<CantinaHubScreen>(f);
        QVERIFY(hub);
        QVERIFY(f.click(QStringLiteral("appBarLogout")));
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        QVERIFY(!f.ctx().auth().session());
        QVERIFY(!qobject_cast<QDialog *>(QApplication::activeModalWidget()));
    }

    // F1 on every canteen screen opens the canteen's guide.
    void f1OpensTheGuide_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("hub") << "";
        for (const char *k : {"clienti", "client", "facturi", "factura", "produse", "setari", "casa", "incasare",
                              "meniu", "meniu_form", "componenta_preturi", "rapoarte", "propuneri"})
            QTest::newRow(k) << k;
    }
    void f1OpensTheGuide()
    {
        QFETCH(QString, key);
        GuiFixture f;
        QVERIFY(signIn(f));
        QVERIFY(waitTop<CantinaHubScreen>(f));
        if (!key.isEmpty()) {
            const QWidget *hub = f.router().currentScreen();
            f.router().pushScreen(QStringLiteral("/cantina"), key,
                                  {{QStringLiteral("id_componenta"), qlonglong(1)},
                                   {QStringLiteral("denumire"), QStringLiteral("Supă de legume")}});
            QVERIFY(TestWait::until([&] { return f.router().currentScreen() != hub; }));
        }
        const HelpOnF1::Shown help = HelpOnF1::press(f, [&](QDialog *h) {
            if (key.isEmpty())
                f.shot(QStringLiteral("cantina_ghid"), h);
        });
        QVERIFY(!help.title.isEmpty());
        const QString &title = help.title;
        const QString &body = help.body;
        QCOMPARE(title, QStringLiteral("Ghid: Cantină"));
        QVERIFY2(body.startsWith(QStringLiteral("Cantină")), qPrintable(body.left(80)));
        QVERIFY(body.contains(QStringLiteral("Taste")));
    }

    void reportsOpenOnTheMonth()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        Clock::setForTests({.now = QDateTime(QDate(2025, 3, 15), QTime(10, 0))});
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        QVERIFY(s);
        QCOMPARE(s->deLa(), QStringLiteral("2025-03-01"));
        QCOMPARE(s->panaLa(), QStringLiteral("2025-03-15"));
        QCOMPARE(s->findChild<DateField *>(QStringLiteral("cantinaDeLa"))->displayText(), QStringLiteral("01.03.2025"));
        QCOMPARE(s->findChild<DateField *>(QStringLiteral("cantinaPanaLa"))->displayText(), QStringLiteral("15.03.2025"));
        auto *deLa = s->findChild<DateField *>(QStringLiteral("cantinaDeLa"));
        QCOMPARE(deLa->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(deLa->maximumDate(), QDate(2100, 1, 1));
        // A start after the end is sent as chosen.
        deLa->setDate(QDate(2025, 4, 10));
        Q_EMIT deLa->dateChanged(QDate(2025, 4, 10));
        QCOMPARE(s->deLa(), QStringLiteral("2025-04-10"));
        fake::Tools tools;
        card(s, "cantinaRaportCasa")->click();
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_registru_casa"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("de_la"), QStringLiteral("2025-04-10"));
        QCOMPARE(r->bodyText("pana_la"), QStringLiteral("2025-03-15"));
        QVERIFY(TestWait::until([s] { return !s->busy(); }));
        QCOMPARE(QFileInfo(tools.opened().value(0)).fileName(), QStringLiteral("Registru_casa_2025-04-10_2025-03-15.pdf"));
    }

    void periodReports_data()
    {
        QTest::addColumn<QString>("cardName");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("fixed"); // key=value sent besides the period
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("cash book") << "cantinaRaportCasa"
                                   << "cantina_registru_casa" << QStringList{"de_la", "pana_la"} << ""
                                   << "Registru_casa_2025-03-01_2025-03-28.pdf"
                                   << QStringList{"REGISTRU DE CASĂ (cod 14-4-7A)", "Report sold ziua precedentă 310.00",
                                                  "Perioada: 01.03.2025 – 28.03.2025"};
        QTest::newRow("invoices") << "cantinaRaportFacturi"
                                  << "cantina_facturi" << QStringList{"stare", "de_la", "pana_la"} << "stare=emisa"
                                  << "Registru_facturi_2025-03-01_2025-03-28.pdf"
                                  << QStringList{"REGISTRU FACTURI ȘI ÎNCASĂRI", "CANT 102", "124.50", "TOTAL 1440.13 850.50 589.63"};
        QTest::newRow("bank") << "cantinaRaportBanca"
                              << "cantina_incasari" << QStringList{"canal", "de_la", "pana_la"} << "canal=banca"
                              << "Registru_incasari_banca_2025-03-01_2025-03-28.pdf"
                              << QStringList{"REGISTRU ÎNCASĂRI PRIN BANCĂ", "OP 1452 CANT 101 450.00", "TOTAL 825.50"};
    }
    void periodReports()
    {
        QFETCH(QString, cardName);
        QFETCH(QString, action);
        QFETCH(QStringList, keys);
        QFETCH(QString, fixed);
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        QVERIFY(s);
        fake::Tools tools;
        const int from = f.server().requests().size();
        s->findChild<TapCard *>(cardName)->click();
        QVERIFY(TestWait::until([&] { return !tools.opened().isEmpty(); }));
        QVERIFY(TestWait::until([s] { return !s->busy(); }));
        QCOMPARE(actionsFrom(f, from), (QStringList{action, "cantina_antet", "cantina_setari"}));
        const fake::Request *r = f.server().last(action);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->queryValue(QStringLiteral("action")), action);
        QVERIFY(r->hasHeader("Authorization"));
        QCOMPARE(bodyKeys(r), keys);
        QCOMPARE(r->bodyText("de_la"), QStringLiteral("2025-03-01"));
        QCOMPARE(r->bodyText("pana_la"), QStringLiteral("2025-03-28"));
        if (!fixed.isEmpty())
            QCOMPARE(r->bodyText(fixed.section(u'=', 0, 0).toLatin1().constData()), fixed.section(u'=', 1));
        const QString path = QDir(StandardFolders::downloads()).filePath(file);
        QCOMPARE(tools.opened(), QStringList{path});
        QCOMPARE(bar(s)->text(), QStringLiteral("Salvat: ") + path);
        QCOMPARE(bar(s)->level(), MessageBar::Level::Success);
        PdfReader pdf(readAll(path));
        QVERIFY(pdf.ok());
        const QString all = pdf.all();
        QVERIFY(all.contains(QStringLiteral("Liceul Teoretic „Vasile Alecsandri” Bacău")));
        for (const QString &t : texts)
            QVERIFY2(all.contains(t), qPrintable(t + QStringLiteral(" in ") + all));
        for (TapCard *c : s->findChildren<TapCard *>())
            QVERIFY(c->isEnabled());
    }

    // A long month of the cash book goes over two pages.
    void cashBookSpansPages()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        fake::Tools tools;
        card(s, "cantinaRaportCasa")->click();
        QVERIFY(TestWait::until([&] { return !tools.opened().isEmpty(); }));
        PdfReader pdf(readAll(tools.opened().first()));
        QVERIFY(pdf.pages() >= 2);
        // Every page with the column header and its number; each break carried.
        for (int p = 0; p < pdf.pages(); ++p) {
            const QString t = pdf.flat(p);
            QVERIFY(t.contains(QStringLiteral("Nr. crt Nr. act casă Explicații Încasări Plăți Sold")));
            QVERIFY(t.endsWith(QStringLiteral("Pagina %1 / %2").arg(p + 1).arg(pdf.pages())));
            QCOMPARE(t.contains(QStringLiteral("Sold Transport ")), p > 0);
            QCOMPARE(t.contains(QStringLiteral("De transportat ")), p + 1 < pdf.pages());
        }
    }

    // The header with empty fields: the settings stand in; a blank phone has none.
    void headerFallsBackToSettings()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        fake::Tools tools;
        card(s, "cantinaRaportBanca")->click();
        QVERIFY(TestWait::until([&] { return !tools.opened().isEmpty() && !s->busy(); }));
        // The sample's other header, with every field empty.
        f.platform().state["cantina"].as_object()["antet_activ"] = "gol";
        card(s, "cantinaRaportBanca")->click();
        QVERIFY(TestWait::until([&] { return tools.opened().size() == 2 && !s->busy(); }));
        const QString all = PdfReader(readAll(tools.opened().last())).all();
        QVERIFY2(all.contains(QStringLiteral("Cantina Liceului Teoretic „Vasile Alecsandri”")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Str. Vasile Alecsandri nr. 37 · CUI RO4353467")));
        QVERIFY(!all.contains(QStringLiteral("0234")));
    }

    void failedHeaderFailsTheReport()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        f.server().on(kEp, QStringLiteral("cantina_antet"), fake::Reply::refused(QStringLiteral("Antet indisponibil")));
        const QString path = QDir(StandardFolders::downloads()).filePath(QStringLiteral("Registru_facturi_2025-03-01_2025-03-28.pdf"));
        QFile::remove(path);
        fake::Tools tools;
        const int from = f.server().requests().size();
        card(s, "cantinaRaportFacturi")->click();
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Error && !bar(s)->text().isEmpty(); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Exception: Antet indisponibil"));
        QCOMPARE(actionsFrom(f, from), (QStringList{"cantina_facturi", "cantina_antet"}));
        QVERIFY(tools.opened().isEmpty());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!s->busy());
        QVERIFY(card(s, "cantinaRaportFacturi")->isEnabled());
    }

    void busyDisablesEveryCard()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        auto held = std::make_unique<QObject>(); // the answer, sent once the busy screen was looked at
        f.server().on(kEp, QStringLiteral("cantina_registru_casa"), fake::Reply::ok(boost::json::object{}).until(held.get()));
        fake::Tools tools;
        card(s, "cantinaRaportCasa")->click();
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_registru_casa")));
        QVERIFY(s->busy());
        QVERIFY(s->findChild<QProgressBar *>(QStringLiteral("cantinaRapoarteProgress"))->isVisible());
        for (TapCard *c : s->findChildren<TapCard *>())
            QVERIFY(!c->isEnabled());
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_rapoarte_busy_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_rapoarte_busy_800"));
        held.reset();
        QVERIFY(TestWait::until([s] { return !s->busy(); }, 5000));
        QVERIFY(!s->findChild<QProgressBar *>(QStringLiteral("cantinaRapoarteProgress"))->isVisible());
    }

    void pickerAllPayers()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        fake::Tools tools;
        _ClientPickerDialog *d = openPicker(f, s);
        QVERIFY(d);
        const fake::Request *load = f.server().last(QStringLiteral("cantina_clienti"));
        QVERIFY(load);
        QCOMPARE(load->bodyKeys(), QStringList{});
        QCOMPARE(d->windowTitle(), QStringLiteral("Raport elevi pe client"));
        auto *list = d->findChild<QListWidget *>(QStringLiteral("cantinaPickerList"));
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(2)->text(), QStringLiteral("Asociația Părinților „Alecsandri”\nRO31122334 · 3 elevi"));
        QCOMPARE(list->item(4)->text(), QStringLiteral("Vasilescu Dan\n · 0 elevi"));
        QCOMPARE(list->findItems(QStringLiteral(" · 1 elev"), Qt::MatchEndsWith).size(), 1);
        f.shot(QStringLiteral("cantina_picker"), d);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cantinaPickerToti")), Qt::LeftButton);
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_raport_clienti_elevi"));
        QVERIFY(r);
        QVERIFY(!r->bodyValue("id_client"));
        QVERIFY(TestWait::until([&] { return !tools.opened().isEmpty(); }));
        const QString path = QDir(StandardFolders::downloads()).filePath(QStringLiteral("Elevi_pe_clienti.pdf"));
        QCOMPARE(tools.opened(), QStringList{path});
        const QString all = PdfReader(readAll(path)).all();
        QVERIFY(all.contains(QStringLiteral("SITUAȚIA ELEVILOR PE PLĂTITORI (CLIENȚI)")));
        QVERIFY(all.contains(QStringLiteral("5 clienți · 6 elevi")));
        QVERIFY(all.contains(QStringLiteral("— fără elevi asociați —")));
    }

    void pickerFilterAndOnePayer()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        fake::Tools tools;
        _ClientPickerDialog *d = openPicker(f, s);
        QVERIFY(d);
        const int loads = f.server().count(QStringLiteral("cantina_clienti"));
        auto *search = d->findChild<QLineEdit *>(QStringLiteral("cantinaPickerSearch"));
        auto *list = d->findChild<QListWidget *>(QStringLiteral("cantinaPickerList"));
        search->setText(QStringLiteral("nimeni"));
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("cantinaPickerEmpty"))->isVisible());
        // A CUI finds the legal person whose name does not hold it; no new request.
        search->setText(QStringLiteral("  31122 "));
        QCOMPARE(list->count(), 1);
        QCOMPARE(f.server().count(QStringLiteral("cantina_clienti")), loads);
        // Enter takes the payer shown.
        QTest::keyClick(search, Qt::Key_Return);
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_raport_clienti_elevi"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("id_client"), QStringLiteral("3"));
        QVERIFY(TestWait::until([&] { return !tools.opened().isEmpty(); }));
        const QString all = PdfReader(readAll(tools.opened().first())).all();
        QVERIFY(all.contains(QStringLiteral("1 client · 3 elevi")));
        QVERIFY(all.contains(QStringLiteral("[PJ] Asociația Părinților „Alecsandri” · RO31122334")));
    }

    void pickerCancelled_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Renunță") << false;
        QTest::newRow("Esc") << true;
    }
    void pickerCancelled()
    {
        QFETCH(bool, byEsc);
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        _ClientPickerDialog *d = openPicker(f, s);
        QVERIFY(d);
        QPointer<_ClientPickerDialog> alive(d);
        if (byEsc)
            QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("cantinaPickerSearch")), Qt::Key_Escape);
        else
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("cantinaPickerRenunta")), Qt::LeftButton);
        QVERIFY(TestWait::until([&] { return !alive || !alive->isVisible(); }));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_raport_clienti_elevi")), 0);
        QVERIFY(!s->busy());
        QVERIFY(card(s, "cantinaRaportElevi")->isEnabled());
    }

    void pickerLoadFailureShowsEmpty()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaRapoarteScreen>(f, QStringLiteral("rapoarte"));
        f.server().on(kEp, QStringLiteral("cantina_clienti"), fake::Reply::refused(QStringLiteral("Indisponibil")));
        _ClientPickerDialog *d = openPicker(f, s);
        QVERIFY(d);
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("cantinaPickerEmpty"))->isVisible());
        QVERIFY(bar(s)->text().isEmpty());
        d->reject();
    }

    void proposals()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaPropuneriScreen>(f, QStringLiteral("propuneri"));
        QVERIFY(s);
        auto *subiect = s->findChild<QComboBox *>(QStringLiteral("cantinaPropunereSubiect"));
        auto *mesaj = s->findChild<QPlainTextEdit *>(QStringLiteral("cantinaPropunereMesaj"));
        auto *send = s->findChild<QPushButton *>(QStringLiteral("cantinaPropunereTrimite"));
        QStringList items;
        for (int i = 0; i < subiect->count(); ++i)
            items << subiect->itemText(i);
        QCOMPARE(items, (QStringList{"Propunere bancă nouă", "Observație / problemă", "Sugestie de îmbunătățire", "Altă propunere"}));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_propuneri_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_propuneri_800"));
        // Blanks and line breaks only: refused, nothing sent.
        mesaj->setPlainText(QStringLiteral("  \n\n  "));
        send->click();
        QCOMPARE(bar(s)->text(), QStringLiteral("Scrie mesajul propunerii."));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);
        QCOMPARE(f.server().count(QStringLiteral("cantina_propunere")), 0);
        // The subject untouched goes as the first one; the text trimmed.
        mesaj->setPlainText(QStringLiteral("  Lipsește banca BRD din listă.\n "));
        send->click();
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_propunere"));
        QVERIFY(r);
        QCOMPARE(r->bodyKeys(), (QStringList{"subiect", "mesaj"}));
        QCOMPARE(r->bodyText("subiect"), QStringLiteral("Propunere bancă nouă"));
        QCOMPARE(r->bodyText("mesaj"), QStringLiteral("Lipsește banca BRD din listă."));
        QVERIFY(TestWait::until([s] { return !s->sending(); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Trimis administratorului. Mulțumim!"));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Success);
        QCOMPARE(mesaj->toPlainText(), QString());
        // Another subject stays chosen after the send; the empty field is refused.
        subiect->setCurrentIndex(2);
        mesaj->setPlainText(QStringLiteral("O sugestie"));
        send->click();
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_propunere")) == 2; }));
        QCOMPARE(f.server().last(QStringLiteral("cantina_propunere"))->bodyText("subiect"),
                 QStringLiteral("Sugestie de îmbunătățire"));
        QVERIFY(TestWait::until([s] { return !s->sending(); }));
        QCOMPARE(subiect->currentText(), QStringLiteral("Sugestie de îmbunătățire"));
        send->click();
        QCOMPARE(bar(s)->text(), QStringLiteral("Scrie mesajul propunerii."));
        QCOMPARE(f.server().count(QStringLiteral("cantina_propunere")), 2);
    }

    void proposalRefusedKeepsText()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = open<CantinaPropuneriScreen>(f, QStringLiteral("propuneri"));
        f.server().on(kEp, QStringLiteral("cantina_propunere"),
                      fake::Reply::refused(QStringLiteral("Serviciul de e-mail nu răspunde")));
        auto *mesaj = s->findChild<QPlainTextEdit *>(QStringLiteral("cantinaPropunereMesaj"));
        mesaj->setPlainText(QStringLiteral("Text de păstrat"));
        s->findChild<QPushButton *>(QStringLiteral("cantinaPropunereTrimite"))->click();
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Error && !bar(s)->text().isEmpty(); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Exception: Serviciul de e-mail nu răspunde"));
        QCOMPARE(mesaj->toPlainText(), QStringLiteral("Text de păstrat"));
        QVERIFY(TestWait::until([s] { return !s->sending(); }));
        QVERIFY(s->findChild<QPushButton *>(QStringLiteral("cantinaPropunereTrimite"))->isEnabled());
    }
};

QTEST_MAIN(TestCantinaScreens)
#include "test_cantina_screens.moc"
