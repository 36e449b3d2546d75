// The date field's picker as a user drives it: open it, click a day, type a
// date on the keyboard and press Enter. A date that reads whole is taken as
// typed; anything else keeps the picker open with the reason and the field
// as it was.
#include "test_env.h"
#include "ui/widgets/date_field.h"
#include "wait_macros.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

class TestDateField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void typedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("min");
        QTest::addColumn<QDate>("max");
        QTest::addColumn<QDate>("taken");    // invalid: refused
        QTest::addColumn<QString>("reason"); // part of the refusal
        const QDate none;
        const QDate jan1(2025, 1, 1);
        QTest::newRow("eight digits") << "01012025" << none << none << jan1 << "";
        QTest::newRow("dots") << "01.01.2025" << none << none << jan1 << "";
        QTest::newRow("short day and month") << "1.1.2025" << none << none << jan1 << "";
        QTest::newRow("slashes") << "31/12/2024" << none << none << QDate(2024, 12, 31) << "";
        QTest::newRow("wire form") << "2025-02-28" << none << none << QDate(2025, 2, 28) << "";
        QTest::newRow("leap day") << "29.02.2024" << none << none << QDate(2024, 2, 29) << "";
        QTest::newRow("no such day") << "31022025" << none << none << none << "„31022025” nu este o dată";
        QTest::newRow("not a leap year") << "29.02.2025" << none << none << none << "nu este o dată";
        QTest::newRow("month 13") << "01.13.2025" << none << none << none << "nu este o dată";
        QTest::newRow("two-digit year") << "1.1.25" << none << none << none << "de exemplu 01.01.2025";
        QTest::newRow("mixed separators") << "01.01/2025" << none << none << none << "nu este o dată";
        QTest::newRow("after the last day") << "01.09.2025" << QDate(2024, 9, 1) << QDate(2025, 8, 31) << none
                                            << "Data 01.09.2025 nu este între 01.09.2024 și 31.08.2025.";
        QTest::newRow("before the first day")
            << "31.08.2024" << QDate(2024, 9, 1) << none << none << "Data 31.08.2024 este înainte de 01.09.2024";
    }
    void typedDate()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, min);
        QFETCH(QDate, max);
        QFETCH(QDate, taken);
        QFETCH(QString, reason);

        QWidget window;
        auto *l = new QVBoxLayout(&window);
        auto *field = new DateField(QStringLiteral("De la"), QStringLiteral("dd.MM.yyyy"));
        l->addWidget(field);
        const QDate start(2025, 3, 15);
        field->setDate(start);
        field->setRange(min, max);
        window.resize(400, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int changes = 0;
        connect(field, &DateField::dateChanged, this, [&] { ++changes; });

        QTest::mouseClick(field, Qt::LeftButton);
        QPointer<QDialog> picker = field->findChild<QDialog *>(QStringLiteral("datePicker"));
        QVERIFY(picker);
        picker->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(picker));
        auto *days = picker->findChild<QCalendarWidget *>()->findChild<QTableView *>();
        QVERIFY(days);
        // A click on a day of the month shown (the third week holds no other month's day).
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->model()->index(3, 3)).center());
        // Each key to whatever has the focus, as a keyboard sends it.
        // The click gives the days the focus on a desktop; the test platform needs telling.
        days->setFocus();
        WAIT_COMPARE(QApplication::focusWidget(), days);
        for (const QChar c : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();

        if (taken.isValid()) {
            WAIT_VERIFY(!picker || !picker->isVisible());
            QCOMPARE(field->date(), taken);
            QCOMPARE(field->displayText(), taken.toString(QStringLiteral("dd.MM.yyyy")));
            QCOMPARE(changes, 1);
            return;
        }
        QVERIFY(picker && picker->isVisible());
        auto *error = picker->findChild<QLabel *>(QStringLiteral("datePickerError"));
        QVERIFY(error && error->isVisible());
        QVERIFY2(error->text().contains(reason), qPrintable(error->text()));
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            picker->grab().save(qEnvironmentVariable("VELATRO_SHOTS_DIR")
                                + QStringLiteral("/date_refuzata_%1.png").arg(QTest::currentDataTag()));
        QCOMPARE(picker->findChild<QLineEdit *>(QStringLiteral("datePickerInput"))->text(), typed);
        QCOMPARE(field->date(), start);
        QCOMPARE(changes, 0);
        picker->reject();
        WAIT_VERIFY(!picker);
        QCOMPARE(field->date(), start);
    }
};

QTEST_MAIN(TestDateField)
#include "test_date_field.moc"
