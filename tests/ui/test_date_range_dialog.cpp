// The range-of-days dialog: its bounds, a starting range, a one-day range,
// a first day after the last one, a cancel that changes nothing and the
// scripted answer that presses the real buttons; and the one-day picker of
// a plain button.
#include "test_env.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/date_range_dialog.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Runs `fn` on the range dialog once it is up.
void whenUp(std::function<void(QDialog *)> fn)
{
    // DateRange::pick holds its caller until the dialog is finished, so the work on the dialog has
    // to be queued before the call. The timer then ticks while pick waits, and looks for the
    // dialog every 10 ms.
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, fn] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == QLatin1String("dateRangeDialog")) {
                // Stopped before `fn` runs, so events handled inside `fn` cannot start it a second
                // time. The timer is freed later rather than at once because this lambda, which
                // holds `fn`, still belongs to its connection.
                t->stop();
                t->deleteLater();
                fn(qobject_cast<QDialog *>(w));
                return;
            }
        }
    });
    t->start(10);
}
} // namespace

class TestDateRangeDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test calls this after each test function, so an answer left in DateRange by setNextRange
    // does not reach the next one.
    void cleanup() { DateRange::resetForTests(); }

    void scripted()
    {
        DateRange::setNextRange(DateRange::Range{QDate(2024, 5, 3), QDate(2024, 5, 3)});
        const auto r = DateRange::pick(nullptr, QStringLiteral("Perioada"), QDate(2023, 1, 1), QDate(2030, 1, 1));
        QVERIFY(r);
        QCOMPARE(*r, (DateRange::Range{QDate(2024, 5, 3), QDate(2024, 5, 3)}));
        // An empty answer stands for a cancel: pick gives nothing back, not even the starting
        // range it was handed.
        DateRange::setNextRange(std::nullopt);
        QVERIFY(!DateRange::pick(nullptr, QStringLiteral("Perioada"), QDate(2023, 1, 1), QDate(2030, 1, 1),
                                 DateRange::Range{QDate(2024, 1, 1), QDate(2024, 1, 2)}));
    }

    // No range: "Alege" waits for both days; the bounds go to both fields;
    // a last day before the first one pulls the first along.
    void byHand()
    {
        // The lambda only records what it sees. A failed QCOMPARE in there would return from the
        // lambda alone and leave pick waiting on an open dialog, so the comparison comes after
        // pick.
        QStringList seen;
        whenUp([&](QDialog *d) {
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("dateRangeOk"));
            auto *start = d->findChild<DateField *>(QStringLiteral("dateRangeStart"));
            auto *stop = d->findChild<DateField *>(QStringLiteral("dateRangeStop"));
            seen << (ok->isEnabled() ? "on" : "off");
            seen << start->minimumDate().toString(Qt::ISODate) << stop->maximumDate().toString(Qt::ISODate);
            // With no last day chosen yet, the first day fills both fields: the last one then
            // reads 2024-03-10 too, and the button comes on.
            start->setDate(QDate(2024, 3, 10));
            seen << stop->date().toString(Qt::ISODate) << (ok->isEnabled() ? "on" : "off");
            stop->setDate(QDate(2024, 3, 1));
            seen << start->date().toString(Qt::ISODate);
            ok->click();
        });
        const auto r = DateRange::pick(nullptr, QStringLiteral("Perioada"), QDate(2023, 1, 1), QDate(2030, 1, 1));
        QCOMPARE(seen, QStringList({"off", "2023-01-01", "2030-01-01", "2024-03-10", "on", "2024-03-01"}));
        QVERIFY(r);
        QCOMPARE(*r, (DateRange::Range{QDate(2024, 3, 1), QDate(2024, 3, 1)}));
    }

    // A starting range shows; changing it then cancelling gives nothing.
    void cancelChangesNothing()
    {
        QString shown;
        whenUp([&](QDialog *d) {
            auto *start = d->findChild<DateField *>(QStringLiteral("dateRangeStart"));
            shown = start->displayText();
            // The change gives the cancel something to discard; without it an unchanged range
            // could pass for a cancelled one.
            start->setDate(QDate(2025, 1, 1));
            d->findChild<QPushButton *>(QStringLiteral("dateRangeCancel"))->click();
        });
        const auto r = DateRange::pick(nullptr, QStringLiteral("Perioada"), QDate(2023, 1, 1), QDate(2030, 1, 1),
                                       DateRange::Range{QDate(2024, 2, 1), QDate(2024, 2, 29)});
        QCOMPARE(shown, QStringLiteral("01.02.2024"));
        QVERIFY(!r);
    }

    void pickDay()
    {
        QWidget host;
        host.show();
        QDate got;
        int calls = 0;
        // Unlike pick, pickDay returns while its picker is still open and hands the day to the
        // callback, so the test can work on the dialog right after the call.
        DateRange::pickDay(&host, QStringLiteral("Ziua"), QDate(2023, 1, 1), QDate(2030, 1, 1), QDate(2026, 11, 20),
                           [&](const QDate &d) {
                               got = d;
                               ++calls;
                           });
        auto *dlg = host.findChild<QDialog *>(QStringLiteral("datePicker"));
        QVERIFY(dlg);
        auto *cal = dlg->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar"));
        QCOMPARE(cal->selectedDate(), QDate(2026, 11, 20));
        QCOMPARE(cal->minimumDate(), QDate(2023, 1, 1));
        cal->setSelectedDate(QDate(2026, 11, 3));
        dlg->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
        QCOMPARE(calls, 1);
        QCOMPARE(got, QDate(2026, 11, 3));
        // A cancelled picker calls nothing.
        DateRange::pickDay(&host, QStringLiteral("Ziua"), QDate(2023, 1, 1), QDate(2030, 1, 1), QDate(2026, 11, 20),
                           [&](const QDate &) { ++calls; });
        QTest::qWait(50);
        dlg = nullptr;
        // The picker confirmed above may still be a child of the host under the same name, so the
        // search takes the one that is visible.
        for (QDialog *d : host.findChildren<QDialog *>(QStringLiteral("datePicker")))
            if (d->isVisible())
                dlg = d;
        QVERIFY(dlg);
        dlg->reject();
        QCOMPARE(calls, 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// below.
QTEST_MAIN(TestDateRangeDialog)
#include "test_date_range_dialog.moc"
