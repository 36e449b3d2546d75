#pragma once
// The grade book's two lists: the models of a student's grades and absences
// and the card delegate that draws both (tile, subject, date, status, and
// the menu or bin button at the right).
#include "core/records/cadre_models.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

class GradeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NotaRole = Qt::UserRole + 1, SubjectRole, DateRole };
    using QAbstractListModel::QAbstractListModel;
    void setGrades(QList<Grade> grades);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Grade> m_grades;
};

class AbsenceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubjectRole = Qt::UserRole + 1, DateRole, ExcusedRole, DeletableRole };
    using QAbstractListModel::QAbstractListModel;
    void setAbsences(QList<Absence> absences, bool anyDay);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Absence> m_absences;
    bool m_anyDay = false;
};

// A grade's or an absence's card: a square tile, the subject, the date (and
// for an absence its status), and at the right the menu or the bin button.
class EntryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Kind { Grade, Absence };
    explicit EntryCardDelegate(Kind kind, QObject *parent = nullptr)
        : QStyledItemDelegate(parent)
        , m_kind(kind)
    {}
    // The menu (grades) or bin (absences) button of an item's rectangle.
    static QRect buttonRect(const QRect &item);
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt, const QModelIndex &index) override;

private:
    Kind m_kind;
};
