// The scholarship screen's report tabs against the sample platform, signed
// in as the secretariat: catalogue absences (filters, the report's totals,
// the interval the rows were loaded for, the picker's bounds) and the
// loss-risk report (thresholds, the extension, the app's school year), the
// payment statement (a decimal comma, filters, five-key export rows, the
// unit data), the values (cards, the dialog's texts, a refusal inside,
// deletion), the treasury file (number, generation, download unchanged,
// deletion, the payer data and a failed read), and the verification.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "core/prefs.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/server_document.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_absente_tab.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_rows_model.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_stat_tab.h"
#include "modules/burse/screens/burse_valori_tab.h"
#include "modules/burse/screens/burse_verificare_tab.h"
#include "modules/burse/screens/burse_xml_tab.h"
#include "platform/desktop.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// The server paths that scripted replies and request checks are matched on. Most requests to kApi
// are told apart by their action, while a download from kXml sends none, so it is scripted with an
// empty action.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php");
const QString kXml = QStringLiteral("/cataloage/api/velatro3/burse/burse_xml.php");
const QString kCatalog = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

// QComboBox emits activated only when a user picks an entry, so setCurrentIndex alone would not
// reach a handler of that signal. Emitting it by hand makes the call act like a real choice.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// One signed-in screen for one test. The constructor cannot return a failure, so it leaves `s`
// null when any step fails; a test must check `o.s` before it uses the other members, which go
// through that pointer.
struct Open {
    GuiFixture f;
    QTemporaryDir dir;
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    BurseScreen *s = nullptr;

    // 10 December 2025; `tab` is tapped once the screen is ready.
    explicit Open(int tab, const std::function<void(GuiFixture &)> &before = {})
    {
        // Put in place before the application starts, so that any program the screen launches is
        // recorded in `runner->calls` instead of being run.
        ProcessRunner::setInstance(runner);
        const QString d = dir.path();
        // Captures the path by value, because the function is kept in a static hook and is called
        // long after this constructor's locals are gone.
        BurseScreen::downloadsFolder() = [d] { return d; };
        // The tests' expected texts rest on this date: the absence interval 01.12.2025 –
        // 10.12.2025, month 12 for the payment statement and the treasury file, and the year 2025
        // in file names.
        Clock::setForTests({QDateTime(QDate(2025, 12, 10), QTime(9, 30)), std::nullopt});
        if (!f.start() || !f.signInSecretar())
            return;
        // Runs after sign-in but before the screen exists, so that replies scripted here already
        // answer the screen's first loads.
        if (before)
            before(f);
        f.open(QStringLiteral("/burse"));
        // The assignment inside the condition is meant: each poll looks the screen up again and
        // keeps it in `s` once it is found.
        if (!QTest::qWaitFor([&] { return (s = f.findType<BurseScreen>()) != nullptr; }))
            return;
        // The loading flags may also be clear before the first load has begun, so a "lista"
        // request must have reached the server as well. Without that count the tab could be tapped
        // too early.
        if (!QTest::qWaitFor([&] {
                return !s->state().loading && f.server().count("lista") > 0 && !s->state().loadingBurse;
            })) {
            // The screen exists but did not finish loading; clearing the pointer makes the test
            // stop at its QVERIFY(o.s) instead of running on half-loaded data.
            s = nullptr;
            return;
        }
        s->tapTab(tab);
    }
    // Both hooks are process-wide and would outlive this object. The folder function in particular
    // would go on naming a temporary folder that `dir` deletes right after this body.
    ~Open()
    {
        ProcessRunner::setInstance(nullptr);
        BurseScreen::downloadsFolder() = [] { return StandardFolders::downloads(); };
    }
    // Gives null when no child of that name and type exists, which the values test uses to show
    // that a button is absent.
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        return s->findChild<T *>(name);
    }
    BurseState &st() { return s->state(); }
    // Returns true at once if nothing is busy, so it fits only after a call that sets `busy`
    // before it returns. It gives false after 8 seconds, hence the QVERIFY around it.
    bool idle()
    {
        return QTest::qWaitFor([&] { return !st().busy; }, 8000);
    }
    int count(const char *a) { return f.server().count(QString::fromLatin1(a)); }
    // The plain files of the download folder, by name. Tests mostly compare the whole list, so an
    // unexpected extra file fails them as well as a missing one.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

// The text shown in a cell, as the model formats it, and not the raw value behind it.
QString cellOf(QTableView *t, int row, int col) { return t->model()->index(row, col).data().toString(); }

// `n` rows of a tab's answer, their texts of many lengths (some wider than
// their heading, some wrapping), so a filter changes how wide the columns fit.
json::object craftedAnswer(int tab, int n)
{
    json::array rows;
    for (int i = 0; i < n; ++i) {
        // The tail of w's grows from 0 to 28 letters and starts again: row 28 has 28 of them, row
        // 29 none, row 30 one. Neighbouring rows therefore need different widths.
        const QString name = QStringLiteral("Elev %1 %2").arg(i).arg(QString(i % 29, u'w'));
        // "50" and eleven zero-padded digits make 13 characters: row 1 gives 5000000007919. With
        // 1200 rows the largest product is 9494881, so every CNP made here begins with 5000.
        const QString cnp = QStringLiteral("50%1").arg(i * 7919 % 100000000000LL, 11, 10, QLatin1Char('0'));
        // Three years and four letters give twelve classes in turn; row 5 is "a XII-a B".
        const QString clasa = QStringLiteral("a %1-a %2").arg(QStringList{"V", "IX", "XII"}.at(i % 3)).arg(QChar(u'A' + i % 4));
        json::object r;
        if (tab == BurseState::TabAbsente) {
            // Unexcused is the total less the excused, so the three counts agree with one another:
            // row 20 has 20 absences, 6 excused and 14 unexcused.
            r = {{"nume", name.toStdString()},   {"cnp", cnp.toStdString()}, {"clasa_eticheta", clasa.toStdString()},
                 {"an_studiu", i % 12},          {"total_absente", i % 151}, {"motivate", i % 7},
                 {"nemotivate", i % 151 - i % 7}};
        } else if (tab == BurseState::TabStat) {
            // The amount is a JSON number here, such as 12.5 for row 12, whereas the sample's
            // statement sends text with a decimal comma.
            r = {{"nume_prenume", name.toStdString()},
                 {"clasa", clasa.toStdString()},
                 {"cnp", cnp.toStdString()},
                 {"descriere", QStringLiteral("Bursă %1, luna 12").arg(QString(i % 41, u'x')).toStdString()},
                 {"valoare", double(i % 500) + 0.5}};
        } else {
            // Ids start at 1 and differ from row to row. The given name is empty in every 13th row
            // and the bank in every 17th, so row 0 has neither.
            r = {{"id_elevi_bursieri", i + 1},
                 {"numele", name.toStdString()},
                 {"prenumele1", QString(i % 13, u'm').toStdString()},
                 {"cnp", cnp.toStdString()},
                 {"clasa_eticheta", clasa.toStdString()},
                 {"cont_bancar", "RO49AAAA1B31007593840000"},
                 {"banca_nume", QString(i % 17, u'b').toStdString()},
                 {"nume_prenume_titular", name.toStdString()}};
        }
        rows.push_back(std::move(r));
    }
    // Fixed totals that do not add up the rows. The search test, which alone uses this answer,
    // looks at the shown rows and the sizes and not at the summary.
    if (tab == BurseState::TabAbsente)
        return {{"elevi", rows}, {"totaluri", json::object{{"total", 1}, {"motivate", 0}, {"nemotivate", 1}}}};
    // The statement's rows come under "rows", while the other two answers name their list "elevi".
    if (tab == BurseState::TabStat)
        return {{"rows", rows}};
    return {{"elevi", rows}};
}

// The table's column widths (but a last one stretched to the view's edge),
// then its row heights.
QList<int> sizes(QTableView *t)
{
    QList<int> out;
    // A stretched last column takes its width from the view and not from its texts, so comparing
    // it would say nothing about the fit.
    const int columns = t->model()->columnCount() - (t->horizontalHeader()->stretchLastSection() ? 1 : 0);
    for (int c = 0; c < columns; ++c)
        out << t->columnWidth(c);
    for (int r = 0; r < t->model()->rowCount(); ++r)
        out << t->rowHeight(r);
    return out;
}

// The standard delegate, but only texts of `column` wrap in their cell.
class PlainWrapping : public QStyledItemDelegate {
public:
    // With -1 no column matches, so no text wraps at all; the tables without a capped column are
    // measured that way.
    explicit PlainWrapping(int column)
        : m_column(column)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills the option first and the flag is cleared afterwards. Both sizeHint and
        // paint of the standard delegate go through this method, so the measured size follows the
        // same wrapping as the drawing.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != m_column)
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    int m_column;
};

// The sizes the table's fit to its rows gives, each cell measured afresh
// by a plain delegate: as the tab fits them (`capped`: that column at most
// 260 wide, the only one whose texts wrap, and the rows fitted too).
QList<int> fittedAfresh(QTableView *t, int capped)
{
    // The view does not own its delegate, so the tab's own one stays alive while it is replaced.
    // `plain` lives on the stack and has to be taken off the view before this function returns.
    QAbstractItemDelegate *kept = t->itemDelegate();
    PlainWrapping plain(capped);
    t->setItemDelegate(&plain);
    // Unless the header's precision is changed, Qt measures at most 1000 rows for a column,
    // beginning with those in view. For the 1200-row cases this fit is therefore also a partial
    // one, under the same limit.
    t->resizeColumnsToContents();
    if (capped >= 0) {
        // Must come before the rows are fitted, since a wrapped text's height depends on its
        // column's width. A fitted width of 400 becomes 260, while 180 stays 180.
        t->setColumnWidth(capped, qMin(t->columnWidth(capped), 260));
        t->resizeRowsToContents();
    }
    const QList<int> out = sizes(t);
    // Only the delegate is put back. The table keeps the sizes just fitted, so a caller that wants
    // the tab's own sizes must read them before calling this.
    t->setItemDelegate(kept);
    return out;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the one it is
// named after. Every test opens its own screen, but the prepared dialog answers and the stored
// settings belong to the process and can pass from one test to the next.
class TestBurseRapoarte : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // QtTest runs this after every test and every data row, failed ones too, so a prepared answer
    // that was not consumed cannot reach the next loss-risk dialog.
    void cleanup() { AbsenteTab::setNextRiscAnswer(std::nullopt); }

    // The absences are asked for when their tab is opened, and filtering then works on the loaded
    // rows. The summary joins a count that follows the filters with totals that come from the
    // report itself.
    void absencesLoadOnFirstTapAndFilter()
    {
        Open o(1);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().absenteIncarcate; }));
        const fake::Request *r = o.f.server().last(QStringLiteral("absente_catalog"));
        // The list is compared in order, so a renamed, added or moved parameter fails here.
        QCOMPARE(r->queryKeys(), (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul", "data_start", "data_stop"}));
        // The interval proposed by default runs from the first of the clock's month to the clock's
        // today.
        QCOMPARE(r->queryValue(QStringLiteral("data_start")), QStringLiteral("2025-12-01"));
        QCOMPARE(r->queryValue(QStringLiteral("data_stop")), QStringLiteral("2025-12-10"));
        AbsenteTab *t = o.s->absente();
        QCOMPARE(t->startField()->minimumDate(), QDate(2018, 1, 1));
        QCOMPARE(t->startField()->maximumDate(), QDate(2035, 1, 1));
        const int all = int(o.st().absente.size());
        const qint64 total = o.st().totalAbsente;
        // Guards the sample: with too few rows or a zero total, the checks after filtering would
        // pass without showing anything.
        QVERIFY(all > 5 && total > 0);
        QVERIFY(t->summary().startsWith(QStringLiteral("%1 elevi  •  Total absențe: %2  •  motivate: ").arg(all).arg(total)));
        QVERIFY(t->summary().contains(QStringLiteral("(interval 01.12.2025 – 10.12.2025)")));
        o.f.shot(QStringLiteral("absente"));
        // Only unexcused, at least 5: the count shown falls, the report's totals stay.
        o.w<QCheckBox>(QStringLiteral("absDoar"))->setChecked(true);
        // Entry 3 of the list stands for "at least 5", as the loop over the shown rows confirms.
        choose(o.w<QComboBox>(QStringLiteral("absMin")), 3);
        const int shown = int(t->shown().size());
        QVERIFY(shown < all);
        // shown() gives positions in `absente` and not copies of the rows, so each one is looked
        // up in the state.
        for (int i : t->shown())
            QVERIFY(::Burse::count(o.st().absente.at(i), "nemotivate") >= 5);
        // FormatRo::count chooses between "elev" and "elevi", because the filtered count may be
        // one. The total is still the one remembered from before filtering.
        QVERIFY(t->summary().startsWith(QStringLiteral("%1  •  Total absențe: %2")
                                            .arg(FormatRo::count(shown, QStringLiteral("elev"), QStringLiteral("elevi")))
                                            .arg(total)));
        // Unexcused counts read red, none green.
        choose(o.w<QComboBox>(QStringLiteral("absMin")), 0);
        o.w<QCheckBox>(QStringLiteral("absDoar"))->setChecked(false);
        auto *model = t->table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QColor c = model->index(row, 7).data(Qt::ForegroundRole).value<QColor>();
            QCOMPARE(c, model->index(row, 7).data().toInt() > 0 ? AppTheme::error : AppTheme::success);
        }
    }

    // Typed key by key and taken back, each report tab's search shows after
    // every key what its rule gives for the text, its columns (and the
    // statement's rows) sized as a fresh fit to the shown rows sizes them.
    void searchFollowsEveryKey_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        // A count above 0 also proves that the crafted answer was used, since the test expects
        // exactly that many rows before it types.
        QTest::addColumn<int>("rows"); // of a crafted answer; 0: the sample's
        const int abs = BurseState::TabAbsente, stat = BurseState::TabStat, elevi = BurseState::TabDatePersonale;
        QTest::newRow("absences: a name, any case") << abs << "absSearch"
                                                    << "mUNTe" << true << 0;
        QTest::newRow("absences: a CNP") << abs << "absSearch"
                                         << "040" << true << 0;
        QTest::newRow("absences: nobody") << abs << "absSearch"
                                          << "zqx" << false << 0;
        QTest::newRow("statement: a name, any case") << stat << "statSearch"
                                                     << "pOPa" << true << 0;
        QTest::newRow("statement: a CNP") << stat << "statSearch"
                                          << "0400" << true << 0;
        QTest::newRow("statement: nobody") << stat << "statSearch"
                                           << "zqx" << false << 0;
        QTest::newRow("holders: a name, any case") << elevi << "eleviNume"
                                                   << "ioNE" << true << 0;
        QTest::newRow("holders: given names") << elevi << "eleviPrenume"
                                              << "a" << true << 0;
        QTest::newRow("holders: a CNP, as typed") << elevi << "eleviCnp"
                                                  << "0400" << true << 0;
        QTest::newRow("holders: nobody") << elevi << "eleviNume"
                                         << "zqx" << false << 0;
        // More rows than a fit looks at, of texts of every length.
        QTest::newRow("many absences: a name") << abs << "absSearch"
                                               << "eLEV 11" << true << 1200;
        // Every crafted CNP begins with these digits, so no row drops out at any key and the full
        // 1200-row fit is repeated each time.
        QTest::newRow("many absences: a CNP") << abs << "absSearch"
                                              << "5000" << true << 1200;
        // Matches rows 2, 20 to 29 and 200 to 299, which makes 111 of the 1200.
        QTest::newRow("many lines: a name") << stat << "statSearch"
                                            << "elev 2" << true << 1200;
        QTest::newRow("many holders: a name") << elevi << "eleviNume"
                                              << "elev 9" << true << 1200;
        // No crafted CNP begins this way, so the match has to lie further inside: row 442 has
        // 5000003500198.
        QTest::newRow("many holders: a CNP") << elevi << "eleviCnp"
                                             << "5001" << true << 1200;
    }
    void searchFollowsEveryKey()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(int, rows);
        // The action whose answer fills the tab under test; a crafted reply has to be scripted
        // under this name.
        const QString action = tab == BurseState::TabAbsente ? QStringLiteral("absente_catalog")
                               : tab == BurseState::TabStat  ? QStringLiteral("stat_plata")
                                                             : QStringLiteral("elevi_bursieri");
        // With 0 rows nothing is scripted and the sample platform answers. Capturing by reference
        // is fine here, because the function is called inside the constructor and not kept by it.
        Open o(tab, [&](GuiFixture &f) {
            if (rows > 0)
                f.server().on(kApi, action, fake::Reply::ok(craftedAnswer(tab, rows)));
        });
        QVERIFY(o.s);
        const BurseState &st = o.st();
        // Each branch binds these to its own tab, which lets the typing loop below serve all
        // three. `shown` is what the tab displays, and `rule` is the filter function applied
        // afresh to the same state.
        std::function<QList<int>()> shown, rule;
        std::function<bool()> loaded;
        QTableView *table = nullptr;
        // Stays -1 unless the tab has a column that is limited in width and wraps its texts.
        int capped = -1;
        if (tab == BurseState::TabAbsente) {
            AbsenteTab *t = o.s->absente();
            table = t->table();
            loaded = [&st] { return st.absenteIncarcate && !st.loadingAbsente; };
            shown = [t] { return t->shown(); };
            // Reads the filter fields from the state at every call, so its result follows whatever
            // the tab has stored for the text typed so far.
            rule = [&st] {
                return ::Burse::filtered(st.absente, ::Burse::AbsenteFilter{st.searchAbsente, st.clasaAbsente,
                                                                            st.minNemotivate, st.doarNemotivate});
            };
        } else if (tab == BurseState::TabStat) {
            StatTab *t = o.s->statPlata();
            table = t->table();
            // The statement is the one tab here with a capped, wrapping column, and so the one
            // whose row heights are fitted too.
            capped = 4;
            loaded = [&st] { return st.statIncarcat && !st.loadingStat; };
            shown = [t] { return t->shown(); };
            rule = [&st] { return ::Burse::filtered(st.stat, ::Burse::StatFilter{st.searchStat, st.clasaStat}); };
        } else {
            DatePersonaleTab *t = o.s->datePersonale();
            table = t->table();
            loaded = [&st] { return st.eleviIncarcati && !st.loadingElevi; };
            shown = [t] { return t->shown(); };
            rule = [&st] {
                return ::Burse::filtered(st.elevi, ::Burse::EleviFilter{st.searchNume, st.searchPrenume, st.searchCnp, st.clasaElevi});
            };
        }
        QVERIFY(QTest::qWaitFor(loaded));
        auto *search = o.w<QLineEdit>(field);
        QVERIFY(search);
        search->setFocus();
        const QList<int> all = shown();
        // Enough rows that a search can visibly narrow them; the next line checks that a crafted
        // answer arrived whole.
        QVERIFY(all.size() > 3);
        QVERIFY(rows == 0 || all.size() == rows);
        QCOMPARE(all, rule());
        // A failing QCOMPARE returns from this lambda and not from the test, so the failure is
        // recorded and the typing goes on with the next key.
        auto check = [&] {
            QCOMPARE(shown(), rule());
            const QList<int> now = sizes(table); // before the fresh fit changes any
            // The fresh fit stays on the table, so the next key starts from sizes that suit the
            // previous text and the tab has to adjust them itself.
            QCOMPARE(now, fittedAfresh(table, capped));
        };
        // One key at a time, because setting the whole text would test only its last state and
        // skip every narrower result on the way.
        for (QChar c : text) {
            QTest::keyClicks(search, QString(c));
            check();
        }
        QCOMPARE(search->text(), text);
        QCOMPARE(!shown().isEmpty(), found);
        // Taking the text back makes rows return, so columns must be able to grow again as well as
        // shrink.
        for (int i = 0; i < text.size(); ++i) {
            QTest::keyClick(search, Qt::Key_Backspace);
            check();
        }
        // The field is empty again, so the list must match the one from before typing, in content
        // and in order.
        QCOMPARE(shown(), all);
    }

    void absencesExportUsesTheLoadedInterval()
    {
        Open o(1);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().absenteIncarcate; }));
        // A new interval chosen but not loaded: the rows are still of the old one.
        o.s->absente()->startField()->setDate(QDate(2025, 11, 1));
        QVERIFY(o.s->absente()->summary().contains(QStringLiteral("(interval 01.12.2025 – 10.12.2025)")));
        // The number of messages serves as the end signal: the export reports its outcome in one,
        // so the count has to be taken before the click.
        const int before = int(o.s->messages().size());
        o.w<QPushButton>(QStringLiteral("absenteExportXlsx"))->click();
        QVERIFY(QTest::qWaitFor([&] { return o.s->messages().size() > before; }));
        // This request has no action key; its report name is "absente", which keeps it apart from
        // the "absente_catalog" load.
        const fake::Request *r = o.f.server().last(QStringLiteral("absente"));
        QCOMPARE(r->bodyKeys(), (QStringList{"raport", "format", "output", "judet", "id_unitate", "id_judet", "id_anul",
                                             "data_start", "data_stop", "elevi"}));
        QCOMPARE(r->bodyText("data_start"), QStringLiteral("2025-12-01"));
        // The export sends the rows the tab shows, so the file follows the filters in force.
        QCOMPARE(r->bodyValue("elevi")->as_array().size(), size_t(o.s->absente()->shown().size()));
        QCOMPARE(o.files(), QStringList{QStringLiteral("Burse_absente_2025_2025-12-01_2025-12-10.xlsx")});
        // Loaded again: now the new interval.
        o.w<QPushButton>(QStringLiteral("absIncarca"))->click();
        // Two in all: the load on opening the tab and this one. Choosing the date and exporting
        // must not have added another.
        QVERIFY(QTest::qWaitFor([&] { return o.count("absente_catalog") == 2 && !o.st().loadingAbsente; }));
        QVERIFY(o.s->absente()->summary().contains(QStringLiteral("(interval 01.11.2025 – 10.12.2025)")));
    }

    void lossRiskReport_data()
    {
        QTest::addColumn<QString>("corig");
        QTest::addColumn<QString>("abs");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("pragCorig");
        QTest::addColumn<int>("pragAbs");
        // "abc" is not a number, so the second threshold stays at 20, which is what is read after
        // the settings are cleared. The first is typed as 3 and stored.
        QTest::newRow("pdf appended, letters keep the stored") << "3"
                                                               << "abc"
                                                               << "pdf"
                                                               << "raport"
                                                               << "raport.pdf" << 3 << 20;
        // The spaces around 1 are ignored. The typed name already ends in the right extension, in
        // whatever case, so nothing is appended and the capitals stay.
        QTest::newRow("extension in capitals kept") << " 1 "
                                                    << "5"
                                                    << "pdf"
                                                    << "Raport.PDF"
                                                    << "Raport.PDF" << 1 << 5;
        // An empty field leaves its threshold as stored, here 2 with cleared settings, while 12
        // replaces the other one.
        QTest::newRow("excel") << ""
                               << "12"
                               << "xlsx"
                               << "risc"
                               << "risc.xlsx" << 2 << 12;
    }
    // The whole path of the report: answer the thresholds dialog, store the thresholds, choose a
    // file, ask the server, check the bytes and write them. Both dialogs are answered in advance,
    // so those answers must be set before the report is started.
    void lossRiskReport()
    {
        QFETCH(QString, corig);
        QFETCH(QString, abs);
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // Every data row has to begin without stored thresholds, or values saved by an earlier row
        // would stand in for the expected 2 and 20.
        TestEnv::clearSettings();
        Open o(1);
        QVERIFY(o.s);
        AbsenteTab::setNextRiscAnswer(AbsenteTab::RiscAnswer{corig, abs, format});
        Dialogs::setNextSaveAs(QDir(o.dir.path()).filePath(typed));
        const int before = int(o.s->messages().size());
        o.s->absente()->_raportPierdereBursa();
        // Waits for a new message and for `busy` to clear, so that the file is closed and the
        // state settled before either is read.
        QVERIFY(QTest::qWaitFor([&] { return o.s->messages().size() > before && !o.st().busy; }));
        // QTEST compares with the data column of that name.
        QTEST(BursaPrefs::getPragCorig(), "pragCorig");
        QTEST(BursaPrefs::getPragAbs(), "pragAbs");
        const fake::Request *r = o.f.server().last(QStringLiteral("bursa_risc"));
        QVERIFY(r);
        QCOMPARE(r->path, kCatalog);
        QCOMPARE(r->queryKeys(), (QStringList{"raport", "format", "id_unitate", "id_an_scolar", "id_judet", "output",
                                              "prag_corig", "prag_abs", "doar_bursieri"}));
        // This report goes by the application's selected school year, unlike the screen's other
        // reports, which send `id_anul`.
        QCOMPARE(r->queryValue(QStringLiteral("id_an_scolar")), QString::number(o.f.ctx().anScolar().state().idSelectat));
        QCOMPARE(r->queryValue(QStringLiteral("doar_bursieri")), QStringLiteral("1"));
        const QString path = QDir(o.dir.path()).filePath(saved);
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Salvat: ") + path);
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600); // names students: the user's alone
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // problem() gives nothing when the bytes fit the requested format, so the saved file is
        // checked as a real document and not just for being there.
        QVERIFY(!ServerDocument::problem(f.readAll(), ServerDocument::kindForFormat(format)));
    }

    void lossRiskCancelAndBadBytes()
    {
        TestEnv::clearSettings();
        Open o(1);
        QVERIFY(o.s);
        // Cancelled at the save dialog: the thresholds are stored all the same.
        AbsenteTab::setNextRiscAnswer(AbsenteTab::RiscAnswer{QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("xlsx")});
        Dialogs::setNextSaveAs(std::nullopt);
        o.s->absente()->_raportPierdereBursa();
        // Checked with no wait in between: the thresholds are stored before the call returns,
        // cancelled or not.
        QCOMPARE(BursaPrefs::getPragCorig(), 4);
        QCOMPARE(BursaPrefs::getPragAbs(), 30);
        // A request sent by mistake would arrive a little later, so it is given time before the
        // count of zero is trusted.
        QTest::qWait(50);
        QCOMPARE(o.count("bursa_risc"), 0);
        // Two answers that must not become a file: an empty body, and an HTML warning where a PDF
        // was asked for. Each has its own message.
        for (const auto &[body, message] : {std::pair{QByteArray(), QStringLiteral("Raportul a venit gol.")},
                                            std::pair{QByteArray("<b>Warning</b>: division by zero"),
                                                      QStringLiteral("Eroare: răspuns neașteptat de la server.")}}) {
            o.f.server().on(kCatalog, QStringLiteral("bursa_risc"), fake::Reply::bytes(body));
            AbsenteTab::setNextRiscAnswer(AbsenteTab::RiscAnswer{QString(), QString(), QStringLiteral("pdf")});
            Dialogs::setNextSaveAs(QDir(o.dir.path()).filePath(QStringLiteral("x")));
            const int before = int(o.s->messages().size());
            o.s->absente()->_raportPierdereBursa();
            QVERIFY(QTest::qWaitFor([&] { return o.s->messages().size() > before && !o.st().busy; }));
            QCOMPARE(o.s->lastMessage(), message);
        }
        // Neither the cancelled report nor the two bad answers may leave anything behind in the
        // folder.
        QVERIFY(o.files().isEmpty());
    }

    void statementCommaFiltersAndExport()
    {
        Open o(6);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().statIncarcat; }));
        StatTab *t = o.s->statPlata();
        QCOMPARE(o.f.server().last(QStringLiteral("stat_plata"))->queryValue(QStringLiteral("id_luna_anul")), QStringLiteral("12"));
        const json::object &first = o.st().stat.first();
        // Makes sure the sample really sends a decimal comma; with a point, the checks below would
        // not test the conversion.
        QVERIFY(jr::text(first, "valoare").contains(u','));
        QCOMPARE(cellOf(t->table(), 0, 5), ::Burse::lei(::Burse::amount(first, "valoare")));
        // The line above uses the same conversion on both sides, so a comma read as zero would
        // still agree with itself. This rules that out.
        QVERIFY(cellOf(t->table(), 0, 5) != QStringLiteral("0.00"));
        // Added up over all rows, as no filter is set yet.
        double sum = 0;
        for (const json::object &r : o.st().stat)
            sum += ::Burse::amount(r, "valoare");
        QCOMPARE(t->summary(),
                 QStringLiteral("%1 elevi  •  Total: %2 lei  •  Decembrie 2025").arg(o.st().stat.size()).arg(::Burse::lei(sum)));
        o.f.shot(QStringLiteral("stat"));
        QComboBox *clasa = o.w<QComboBox>(QStringLiteral("statClasa"));
        // Entry 0 is "Toate clasele", so 1 is the first single class.
        choose(clasa, 1);
        const int shown = int(t->shown().size());
        QVERIFY(shown >= 1 && shown < o.st().stat.size());
        const int before = int(o.s->messages().size());
        t->_exportStat(QStringLiteral("xlsx"));
        QVERIFY(QTest::qWaitFor([&] { return o.s->messages().size() > before && !o.st().busy; }));
        const fake::Request *r = nullptr;
        // Found by its path, going through all requests and keeping the last match.
        for (const fake::Request &q : o.f.server().requests())
            if (q.path.endsWith(QStringLiteral("burse_pdf.php")))
                r = &q;
        QVERIFY(r);
        QCOMPARE(r->bodyKeys(), (QStringList{"raport", "format", "output", "judet", "id_unitate", "id_judet", "id_anul",
                                             "id_luna_anul", "stat"}));
        const json::array &rows = r->bodyValue("stat")->as_array();
        QCOMPARE(rows.size(), size_t(shown));
        QStringList keys;
        // Boost.JSON keeps keys in the order they were inserted, so this checks the order of the
        // columns as well as their names. A line of the sample may hold more fields; the export
        // must send these five.
        for (const auto &kv : rows.at(0).as_object())
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(keys, (QStringList{"nume_prenume", "clasa", "cnp", "descriere", "valoare"}));
        QCOMPARE(o.files(), QStringList{QStringLiteral("Stat_plata_2025_luna12.xlsx")});
        // A search that hides every line: the buttons stay, the export says so.
        o.w<QLineEdit>(QStringLiteral("statSearch"))->setText(QStringLiteral("nimeni"));
        QCOMPARE(o.w<QLabel>(QStringLiteral("statGol"))->text(), QStringLiteral("Niciun stat de plată pentru Decembrie 2025."));
        QVERIFY(o.w<QPushButton>(QStringLiteral("statPdf"))->isEnabled());
        t->_exportStat(QStringLiteral("pdf"));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Nicio înregistrare."));
        // Another month: "Toate clasele" again.
        const int asked = o.count("stat_plata");
        // Entries count from 0, so 10 is November, sent as month 11.
        choose(o.w<QComboBox>(QStringLiteral("statLuna")), 10);
        QVERIFY(QTest::qWaitFor([&] { return o.count("stat_plata") == asked + 1 && !o.st().loadingStat; }));
        QCOMPARE(o.f.server().last(QStringLiteral("stat_plata"))->queryValue(QStringLiteral("id_luna_anul")), QStringLiteral("11"));
        // The class chosen for December must not carry over, since it may be missing from the new
        // month and would then hide every line.
        QVERIFY(!o.st().clasaStat);
        QCOMPARE(o.w<QComboBox>(QStringLiteral("statClasa"))->currentIndex(), 0);
        t->_editAntet();
        QVERIFY(o.f.waitForDialog(QStringLiteral("dateUnitateDialog")));
        QVERIFY(o.f.waitForRequest(QStringLiteral("fm_date_suplimentare_get")));
    }

    void valuesCardsDialogAndDelete()
    {
        Open o(4);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().valoriIncarcate; }));
        ValoriTab *t = o.s->valori();
        QCOMPARE(o.w<QLabel>(QStringLiteral("nationalCard1Luni"))->text(), QStringLiteral("Ianuarie – Decembrie 2025"));
        QCOMPARE(o.w<QLabel>(QStringLiteral("nationalCard2Valoare"))->text(), QStringLiteral("300.00 lei"));
        // National values can be read but not changed on this screen; only the local ones carry
        // edit and delete buttons.
        QVERIFY(!o.w(QStringLiteral("nationalCard0Edit")) && !o.w(QStringLiteral("nationalCard0Sterge")));
        QVERIFY(o.w(QStringLiteral("localCard0Edit")));
        o.f.shot(QStringLiteral("valori"));
        // Edit: the amount opens as 50.00.
        QDialog *shown = nullptr;
        // The dialog is caught through this signal, as the click does not hand it back. `shown` is
        // cleared before each further opening, or the wait would be satisfied by the dialog
        // before.
        connect(t, &ValoriTab::dialogShown, this, [&](QDialog *d) { shown = d; });
        qobject_cast<QAbstractButton *>(o.w(QStringLiteral("localCard0Edit")))->click();
        QVERIFY(QTest::qWaitFor([&] { return shown != nullptr; }));
        auto *d = qobject_cast<ValoareDialog *>(shown);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează valoare Consiliu Local"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("valValoare"))->text(), QStringLiteral("50.00"));
        d->reject();
        // Add: no type, bad amounts, a refused range, then a comma amount.
        shown = nullptr;
        o.w<QPushButton>(QStringLiteral("valoriAdauga"))->click();
        QVERIFY(QTest::qWaitFor([&] { return shown != nullptr; }));
        d = qobject_cast<ValoareDialog *>(shown);
        QCOMPARE(d->windowTitle(), QStringLiteral("Adaugă valoare Consiliu Local"));
        // A good amount with no type chosen, so the message can only be about the type.
        d->findChild<QLineEdit *>(QStringLiteral("valValoare"))->setText(QStringLiteral("85,5"));
        d->_salveaza();
        QCOMPARE(d->eroare(), QStringLiteral("Alege tipul de bursă."));
        d->findChild<QComboBox *>(QStringLiteral("valTip"))->setCurrentIndex(2);
        for (const char *bad : {"-1", "abc", ""}) {
            d->findChild<QLineEdit *>(QStringLiteral("valValoare"))->setText(QString::fromLatin1(bad));
            d->_salveaza();
            QCOMPARE(d->eroare(), QStringLiteral("Valoare invalidă."));
        }
        // All four refusals were decided in the dialog, without asking the server.
        QCOMPARE(o.count("valoare_cl_save"), 0);
        d->findChild<QLineEdit *>(QStringLiteral("valValoare"))->setText(QStringLiteral("85,5"));
        // December to January: the dialog lets a reversed range through, and the refusal comes
        // from the server and is shown inside the dialog, which stays open.
        d->findChild<QComboBox *>(QStringLiteral("valStart"))->setCurrentIndex(11);
        d->findChild<QComboBox *>(QStringLiteral("valStop"))->setCurrentIndex(0);
        d->_salveaza();
        QVERIFY(QTest::qWaitFor([&] { return !d->saving(); }));
        QCOMPARE(d->eroare(), QStringLiteral("Intervalul de luni este invalid."));
        const fake::Request *refused = o.f.server().last(QStringLiteral("valoare_cl_save"));
        // The month is the entry's position plus one, and the two are not swapped into order.
        QCOMPARE(refused->bodyValue("luna_start")->as_int64(), 12); // sent as chosen
        QCOMPARE(refused->bodyValue("luna_stop")->as_int64(), 1);
        // January to January is a valid range, so the same dialog can now be saved without filling
        // it in again.
        d->findChild<QComboBox *>(QStringLiteral("valStart"))->setCurrentIndex(0);
        const int loads = o.count("valori_lista");
        d->_salveaza();
        // A successful save reads the list again, so the new card comes from the server and not
        // from what was typed.
        QVERIFY(QTest::qWaitFor([&] { return o.count("valori_lista") > loads && !o.st().loadingValori; }));
        const fake::Request *r = o.f.server().last(QStringLiteral("valoare_cl_save"));
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul", "id_valoare",
                                             "id_tip_bursa", "valoare", "luna_start", "luna_stop"}));
        // The text "85,5" travels as the number 85.5. An `id_valoare` of 0 asks for a new value
        // and not for a change.
        QCOMPARE(r->bodyValue("valoare")->to_number<double>(), 85.5);
        QCOMPARE(r->bodyValue("id_valoare")->as_int64(), 0);
        QVERIFY(o.s->messages().contains(QStringLiteral("Salvat.")));
        QCOMPARE(o.st().valoriLocale.size(), 2);
        // Delete after the question.
        Dialogs::setNextConfirm(true);
        t->_stergeValoare(o.st().valoriLocale.first());
        QCOMPARE(o.s->lastQuestion(), QStringLiteral("Ștergi valoarea pentru „Bursă de merit\"?"));
        QVERIFY(QTest::qWaitFor([&] { return o.s->lastMessage() == QStringLiteral("Șters.") && !o.st().loadingValori; }));
        QCOMPARE(o.st().valoriLocale.size(), 1);
        // The administrator's message, prefilled.
        shown = nullptr;
        o.w<QPushButton>(QStringLiteral("valoriMesaj"))->click();
        QVERIFY(shown);
        QVERIFY(shown->findChild<QWidget *>(QStringLiteral("contactMesaj")));
        shown->reject();
    }

    // One month's treasury file through its whole life: none yet, generated, downloaded, deleted,
    // generated again. The steps depend on each other, since a download needs a generated file and
    // a deletion brings generation back.
    void treasuryGenerateDownloadDelete()
    {
        Open o(5);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().xmlIncarcat; }));
        XmlTab *t = o.s->xml();
        QStringList order;
        // Keeps just the tab's own actions, to show that the status is asked for before the list.
        for (const fake::Request &r : o.f.server().requests())
            if (r.action().startsWith(QStringLiteral("xml_")))
                order << r.action();
        QCOMPARE(order, (QStringList{"xml_status", "xml_lista"}));
        QVERIFY(!o.st().xmlExista);
        QVERIFY(!o.st().ordine.isEmpty());
        QVERIFY(o.w<QPushButton>(QStringLiteral("xmlGenereaza"))->isEnabled());
        QVERIFY(t->summary().startsWith(QStringLiteral("%1 ordine de plată  •  Total: ").arg(o.st().ordine.size())));
        o.f.shot(QStringLiteral("xml"));
        // Zero and a word are both refused in the tab; the count of requests below confirms that
        // the server saw neither.
        Dialogs::setNextText(QStringLiteral("0"));
        t->_genereazaXml();
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Număr document invalid."));
        Dialogs::setNextText(QStringLiteral("șapte"));
        t->_genereazaXml();
        QCOMPARE(o.count("xml_genereaza"), 0);
        // Spaces around the number are dropped, and it is sent as the integer 7.
        Dialogs::setNextText(QStringLiteral(" 7 "));
        t->_genereazaXml();
        QVERIFY(QTest::qWaitFor([&] { return o.st().xmlExista && !o.st().loadingXml; }));
        const fake::Request *g = o.f.server().last(QStringLiteral("xml_genereaza"));
        QCOMPARE(g->bodyKeys(),
                 (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul", "id_luna_anul", "nr_document"}));
        QCOMPARE(g->bodyValue("nr_document")->as_int64(), 7);
        // The total in the message must equal the sum of `suma_op` over the listed orders.
        QVERIFY(o.s->messages().contains(QStringLiteral("XML generat: %1 ordine, total %2 lei.")
                                             .arg(o.st().ordine.size())
                                             .arg(::Burse::lei(::Burse::totalOf(o.st().ordine, "suma_op")))));
        QCOMPARE(t->chip(), QStringLiteral("OPME_2025_12_nr7.xml • nr 7"));
        o.f.shot(QStringLiteral("xml_generat"));
        // Downloaded unchanged, ".xml" appended, not opened.
        Dialogs::setNextSaveAs(QDir(o.dir.path()).filePath(QStringLiteral("contabilitate")));
        t->_descarcaXml();
        QVERIFY(o.idle());
        const QString path = QDir(o.dir.path()).filePath(QStringLiteral("contabilitate.xml"));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Salvat: ") + path);
        // The latest request of any kind, since this download has no action to look it up by.
        const fake::Request *x = o.f.server().last();
        QCOMPARE(x->path, kXml);
        QCOMPARE(x->queryKeys(), (QStringList{"judet", "id_unitate", "id_judet", "id_anul", "id_luna_anul"}));
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.startsWith("<?xml"));
        QVERIFY(bytes.contains("<nr_document>7</nr_document>"));
        // Nothing was launched on the saved file.
        QVERIFY(o.runner->calls.isEmpty());
        // Bytes that are not one XML document are not written.
        o.f.server().on(kXml, QString(), fake::Reply::text("<html><body>Eroare"));
        // Capitals in the extension are respected, so a wrongly written file would have exactly
        // this name and the check below would find it.
        Dialogs::setNextSaveAs(QDir(o.dir.path()).filePath(QStringLiteral("rau.XML")));
        t->_descarcaXml();
        QVERIFY(o.idle());
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Eroare descărcare: răspuns neașteptat de la server."));
        QVERIFY(!QFile::exists(QDir(o.dir.path()).filePath(QStringLiteral("rau.XML"))));
        // Lets the sample platform answer again; the broken reply would otherwise serve later
        // downloads too.
        o.f.server().clearScript();
        // Deleted after the question, then generated again.
        Dialogs::setNextConfirm(true);
        t->_stergeXml();
        QCOMPARE(o.s->lastQuestion(), QStringLiteral("Ștergi fișierul XML pentru Decembrie 2025? Vei putea genera din nou."));
        QVERIFY(QTest::qWaitFor([&] {
            return !o.st().xmlExista && !o.st().loadingXml && o.s->lastMessage() == QStringLiteral("Fișier XML șters.");
        }));
        // With the file gone, the suggested number falls back to 1, although 7 had been used.
        QCOMPARE(o.st().nrSugerat, 1);
        Dialogs::setNextText(QStringLiteral("8"));
        t->_genereazaXml();
        QVERIFY(QTest::qWaitFor([&] { return o.st().xmlExista && !o.st().loadingXml; }));
        // The order list's export carries no rows.
        const int before = int(o.s->messages().size());
        t->_exportXml(QStringLiteral("pdf"));
        QVERIFY(QTest::qWaitFor([&] { return o.s->messages().size() > before && !o.st().busy; }));
        const fake::Request *e = o.f.server().last(QStringLiteral("xml"));
        // Unlike the absences and the statement, which send their shown rows, this report names
        // just the month.
        QCOMPARE(e->bodyKeys(),
                 (QStringList{"raport", "format", "output", "judet", "id_unitate", "id_judet", "id_anul", "id_luna_anul"}));
        // Asked with contains, because the earlier download is still in the same folder.
        QVERIFY(o.files().contains(QStringLiteral("Burse_OPME_2025_luna12.pdf")));
    }

    void payerData()
    {
        Open o(5);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().xmlIncarcat; }));
        XmlTab *t = o.s->xml();
        // A failed read shows the error with a retry, and no form to save empty.
        o.f.server().onQueue(kApi, QStringLiteral("trez_config_get"), {fake::Reply::refused(QStringLiteral("Indisponibil."))});
        Dialogs::setNextConfirm(false);
        t->_configTrezorerie();
        QVERIFY(o.idle());
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Eroare: Exception: Indisponibil."));
        // An empty form here could be saved over the payer data that merely failed to load.
        QVERIFY(!o.f.find(QStringLiteral("burseTrezConfig")));
        o.f.server().clearScript();
        t->_configTrezorerie();
        auto *d = qobject_cast<TrezConfigDialog *>(o.f.waitForDialog(QStringLiteral("burseTrezConfig")));
        QVERIFY(d);
        o.f.shot(QStringLiteral("trez_config"), d);
        auto *obs = d->findChild<QLineEdit *>(QStringLiteral("trez_xml_obs"));
        QCOMPARE(obs->maxLength(), 45);
        // Fifty keys are typed and the field takes 45, which the counter beside it must show as
        // well.
        QTest::keyClicks(obs, QString(50, u'x'));
        QCOMPARE(obs->text().size(), 45);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("trezObsCounter"))->text(), QStringLiteral("45/45"));
        // The outer spaces are trimmed before sending, as the saved value shows.
        d->findChild<QLineEdit *>(QStringLiteral("trez_xml_nume_ip"))->setText(QStringLiteral("  LICEUL NOU  "));
        d->_salveaza();
        QVERIFY(QTest::qWaitFor([&] { return o.s->lastMessage() == QStringLiteral("Configurare salvată."); }));
        const fake::Request *r = o.f.server().last(QStringLiteral("trez_config_save"));
        // Every payer field is sent, changed or not, in the order of XmlTab::configKeys after the
        // four common keys.
        QCOMPARE(r->bodyKeys(), QStringList({"action", "judet", "id_unitate", "id_judet"}) + XmlTab::configKeys);
        QCOMPARE(r->bodyText("xml_nume_ip"), QStringLiteral("LICEUL NOU"));
        QCOMPARE(r->bodyText("xml_obs").size(), 45);
    }

    void verification()
    {
        Open o(7);
        QVERIFY(o.s);
        QVERIFY(QTest::qWaitFor([&] { return o.st().verifIncarcat; }));
        VerificareTab *t = o.s->verificare();
        // The sample has two such holders, so the export below has something to send.
        QCOMPARE(t->header(), QStringLiteral("2 elevi cu burse în mai multe unități  •  An 2025"));
        o.f.shot(QStringLiteral("verificare"));
        const int before = int(o.s->messages().size());
        t->_exportVerif(QStringLiteral("pdf"));
        QVERIFY(QTest::qWaitFor([&] { return o.s->messages().size() > before && !o.st().busy; }));
        QCOMPARE(o.f.server().last(QStringLiteral("verificare"))->bodyKeys(),
                 (QStringList{"raport", "format", "output", "judet", "id_unitate", "id_judet", "id_anul"}));
        QCOMPARE(o.files(), QStringList{QStringLiteral("Burse_verificare_2025.pdf")});
        // Another year without holders paid elsewhere.
        o.f.server().on(kApi, QStringLiteral("verificare"), fake::Reply::ok(json::object{{"rows", json::array()}}));
        // Entry 1 is the year before, 2024. The header's 0 and 2024 then tell the new answer from
        // the first one.
        choose(o.w<QComboBox>(QStringLiteral("burseAn")), 1);
        o.s->tapTab(7);
        QVERIFY(QTest::qWaitFor([&] { return o.st().verifIncarcat; }));
        QCOMPARE(t->header(), QStringLiteral("0 elevi cu burse în mai multe unități  •  An 2024"));
        QVERIFY(o.w<QLabel>(QStringLiteral("verifNiciunulText"))->text().startsWith(QStringLiteral("✓ Niciun elev")));
        // With nothing loaded both exports are switched off, whereas the statement tab keeps them
        // on when a search merely hides its lines.
        QVERIFY(!o.w<QPushButton>(QStringLiteral("verifPdf"))->isEnabled());
        QVERIFY(!o.w<QPushButton>(QStringLiteral("verifXlsx"))->isEnabled());
    }
};

QTEST_MAIN(TestBurseRapoarte)
#include "test_burse_rapoarte.moc"
