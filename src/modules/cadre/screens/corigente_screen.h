#pragma once
// The results of the end-of-year re-examinations of the teacher's failing
// students: a grade with two decimals (classes V–XIII) or a qualifier
// (classes I–IV), one per student and subject. The server says who failed
// and who repeats the year; the screen refuses input for the latter.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"

#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class EndOfYearFrame;
class QDialog;
class BottomSheet;

class CorigenteScreen : public QWidget {
    Q_OBJECT
public:
    explicit CorigenteScreen(QWidget *parent = nullptr);

    EndOfYearFrame *frame() const { return m_frame; }
    const QList<ClassRoom> &classes() const { return m_classes; }
    const std::optional<ClassRoom> &selectedClass() const { return m_class; }
    const std::optional<qint64> &selectedOrdine() const { return m_ordine; }
    const QList<json::object> &subjects() const { return m_subjects; }
    const QList<json::object> &elevi() const { return m_elevi; }
    bool isLoading() const { return m_loading; }
    bool subjectsLoading() const { return m_subjectsLoading; }
    bool eleviLoading() const { return m_eleviLoading; }
    bool estePrimar() const { return m_primar; }

    void _loadInit() { loadInitTask(); }
    void _onClassChanged(std::optional<ClassRoom> c) { classChangedTask(std::move(c)); }
    void _onOrdineChanged(std::optional<qint64> ordine);
    void _loadElevi() { loadEleviTask(); }
    void _onTapElev(const json::object &e);
    QDialog *_showNotaDialog(const json::object &e);
    BottomSheet *_showCalificativPicker(const json::object &e);
    void _save(json::object e, QString valoare) { saveTask(std::move(e), std::move(valoare)); }
    void _delete(json::object e) { deleteTask(std::move(e)); }

private:
    QCoro::Task<void> loadInitTask();
    QCoro::Task<void> classChangedTask(std::optional<ClassRoom> c);
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> saveTask(json::object e, QString valoare);
    QCoro::Task<void> deleteTask(json::object e);
    void showSelectors();
    void showList();
    QWidget *_row(const json::object &e, int index);

    EndOfYearFrame *m_frame;
    bool m_loading = true;
    QList<ClassRoom> m_classes;
    std::optional<ClassRoom> m_class;
    bool m_subjectsLoading = false;
    QString m_notice;
    QList<json::object> m_subjects;
    std::optional<qint64> m_ordine;
    QString m_subjectName;
    bool m_eleviLoading = false;
    std::optional<QString> m_eleviError;
    bool m_primar = false;
    QList<json::object> m_elevi;
    QList<json::object> m_options;

    RequestGeneration m_initLoads;
    RequestGeneration m_subjectLoads;
    RequestGeneration m_listLoads;
};
