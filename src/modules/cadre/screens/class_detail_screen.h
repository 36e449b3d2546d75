#pragma once
// One of the teacher's classes: its students as cards, from which the
// teacher opens a student's grade book or glances at all of a student's
// grades; also the class statistics. The teacher's subjects and the grade
// values are fetched once here and handed on.
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class QListView;
class QStackedWidget;
class MessageBar;
class StatusView;
class VelatroAppBar;

class StudentListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, NumberRole, BlockedRole };
    using QAbstractListModel::QAbstractListModel;
    void setStudents(QList<Student> students);
    const QList<Student> &students() const { return m_students; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Student> m_students;
};

// Paints a student's card: the number badge, the name, and for a student
// who is not blocked the eye button and a chevron.
class StudentCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Where the eye button sits in an item's rectangle.
    static QRect eyeRect(const QRect &item);
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt, const QModelIndex &index) override;
};

class ClassDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit ClassDetailScreen(AppContext &ctx, ClassRoom classRoom, QWidget *parent = nullptr);

    const ClassRoom classRoom;

    const QList<Student> &students() const { return _students; }
    const QList<Subject> &subjects() const { return _subjects; }
    const QList<GradeValue> &gradeValues() const { return _gradeValues; }
    bool isLoading() const { return _isLoading; }
    QListView *studentList() const { return m_list; }
    MessageBar *messageBar() const { return m_bar; }
    StatusView *statusView() const { return m_status; }

    void _loadData() { loadTask(); }
    QCoro::Task<void> _showStudentAllGrades(Student student);
    // What a click on the card of row `row` does (nothing for a blocked student).
    void openStudentAt(int row);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    void _buildBody();

    QList<Student> _students;
    QList<Subject> _subjects;
    QList<GradeValue> _gradeValues;
    bool _isLoading = true;
    std::optional<QString> _error;

    AppContext &m_ctx;
    RequestGeneration m_loads;
    MessageBar *m_bar;
    StatusView *m_status;
    QStackedWidget *m_pages;
    QListView *m_list;
    StudentListModel *m_model;
};
