// See class_student_panels.h.
#include "ui/widgets/class_student_panels.h"

#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

// Has to run before showClase and showElevi, which use these widgets unchecked. Each card is a
// stack within a stack, and the order of the addWidget calls fixes the indexes used there:
// outside, 0 is the spinner and 1 the card; inside, 0 is the list and 1 the note.
void ClassStudentPanels::build(QBoxLayout *row, const Look &look, QStandardItemModel *clase, QStandardItemModel *elevi)
{
    clasePanou = new QStackedWidget;
    clasePanou->setFixedWidth(200);
    clasePanou->addWidget(spinnerPage());
    claseCorp = new QStackedWidget;
    claseLista = classList(look.prefix + QStringLiteral("Clase"), clase);
    claseLista->setStyleSheet(look.claseCss);
    claseCorp->addWidget(claseLista);
    claseGol = look.claseGol;
    claseCorp->addWidget(claseGol);
    clasePanou->addWidget(tableCard(look.prefix + QStringLiteral("ClaseCard"), claseTitlu, claseCorp));
    row->addWidget(clasePanou);

    eleviPanou = new QStackedWidget;
    eleviPanou->addWidget(spinnerPage());
    eleviCorp = new QStackedWidget;
    eleviLista = studentTable(look.prefix + QStringLiteral("Elevi"), elevi, look.eleviRowHeight);
    eleviLista->setStyleSheet(look.eleviCss);
    eleviCorp->addWidget(eleviLista);
    eleviCorp->addWidget(look.eleviGol);
    eleviPanou->addWidget(tableCard(look.prefix + QStringLiteral("EleviCard"), eleviTitlu, eleviCorp));
    row->addWidget(eleviPanou, 1);
}

void ClassStudentPanels::showClase(bool loading, int count, int selected, qint64 idAn)
{
    clasePanou->setCurrentIndex(loading ? 0 : 1);
    claseTitlu->setText(QStringLiteral("Formațiune (%1)").arg(count));
    claseGol->setText(QStringLiteral("Nicio clasă găsită\npentru an=%1").arg(idAn));
    claseCorp->setCurrentIndex(count == 0 ? 1 : 0);
    // The row is looked up in the list's model, so the model must be filled before this call.
    // clearSelection() removes the highlight but leaves the view's current index where it was.
    if (selected >= 0)
        claseLista->setCurrentIndex(claseLista->model()->index(selected, 0));
    else
        claseLista->clearSelection();
}

void ClassStudentPanels::showElevi(bool loading, const std::optional<QString> &clasa, bool empty)
{
    eleviPanou->setCurrentIndex(loading ? 0 : 1);
    eleviTitlu->setText(clasa ? QStringLiteral("Elevi formațiune – ") + *clasa : QStringLiteral("Elevi formațiune"));
    // The note needs both a chosen class and no students. With no class chosen the table stays in
    // front, even when `empty` is true.
    eleviCorp->setCurrentIndex(clasa && empty ? 1 : 0);
}
