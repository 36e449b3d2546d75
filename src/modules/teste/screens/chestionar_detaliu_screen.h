#pragma once
// The editor of one stored test or satisfaction questionnaire: its title and
// description, its questions with their options, points, scores and images,
// and the preview of its answer key. Every change is one request followed
// by a reload; only the typed title and description wait to be saved.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/teste/test_records.h"
#include "ui/unsaved_changes.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class ChestionareApiService;
class MessageBar;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class StatusView;

class ChestionarDetaliuScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit ChestionarDetaliuScreen(AppContext &ctx, qint64 chestionarId, QWidget *parent = nullptr);

    // The title or description typed differs from the stored one; every
    // other change is saved as it is made.
    bool hasUnsavedChanges() const override;

    qint64 chestionarId() const { return m_id; }
    bool isLoading() const { return m_loading; }
    const QList<IntrebareDB> &intrebari() const { return m_intrebari; }
    const std::optional<json::object> &detaliu() const { return m_detaliu; }
    QString _tipChestionar() const;
    bool _esteTest() const { return _tipChestionar() == QLatin1String("test_cunostinte"); }
    MessageBar *messageBar() const { return m_bar; }
    QToolButton *pdfButton() const { return m_pdf; }
    QLineEdit *titluField() const { return m_titlu; }
    QPlainTextEdit *descriereField() const { return m_descriere; }

    void _load() { loadTask(); }
    void _saveChestionar() { saveTask(); }
    QDialog *_addIntrebare();
    QDialog *_editIntrebare(const IntrebareDB &q);
    void _deleteIntrebare(const IntrebareDB &q);
    QDialog *_addOptiune(const IntrebareDB &q);
    QDialog *_editOptiune(const IntrebareDB &q, const OptiuneDB &o);
    void _deleteOptiune(const OptiuneDB &o);
    void _uploadImagineIntrebare(const IntrebareDB &q);
    void _uploadImagineOptiune(const OptiuneDB &o);
    void _deleteImagineIntrebare(const IntrebareDB &q);
    void _deleteImagineOptiune(const OptiuneDB &o);
    void _previzualizarePdf() { previewTask(); }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    using Change = std::function<QCoro::Task<void>(const ChestionareApiService &)>;
    QCoro::Task<void> loadTask();
    QCoro::Task<void> saveTask();
    QCoro::Task<void> previewTask();
    // One request; on success its message (if any) and a reload not awaited.
    // From a dialog, a failure shows in it and it stays open.
    QCoro::Task<void> change(Change request, QString success, QPointer<QDialog> from = nullptr);
    void upload(bool intrebare, qint64 id, bool areImagine);
    void rebuild();
    QWidget *intrebareCard(int index, const IntrebareDB &q);
    QWidget *optiuneRow(int index, const IntrebareDB &q, const OptiuneDB &o);
    QWidget *imagine(const QString &url, const std::optional<QString> &mime);
    QDialog *intrebareDialog(const std::optional<IntrebareDB> &q);
    QDialog *optiuneDialog(const IntrebareDB &q, const std::optional<OptiuneDB> &o);
    void placeAddButton();

    AppContext &m_ctx;
    qint64 m_id;
    std::optional<json::object> m_detaliu;
    QList<IntrebareDB> m_intrebari;
    bool m_loading = true;
    // What the fields held at the last load or save: a field still holding
    // it takes the server's text at the next load, one the teacher changed keeps it.
    QString m_titluStored;
    QString m_descriereStored;
    RequestGeneration m_loads;

    MessageBar *m_bar;
    StatusView *m_status;
    QToolButton *m_pdf;
    QLineEdit *m_titlu;
    QPlainTextEdit *m_descriere;
    QLabel *m_info;
    QLabel *m_kind;
    QLabel *m_heading;
    QVBoxLayout *m_list;
    QPushButton *m_add;
};
