#pragma once
// Loading the baccalaureate results into the server for the selected school
// year, one exam period at a time, seeing what each period holds and
// deleting one period or the whole year.
#include "core/net/latest_request.h"
#include "modules/statistici/screens/stat_import_screen.h"

#include <QList>

class QComboBox;
class QPushButton;

class ImportBacScreen : public StatImportScreen {
    Q_OBJECT
public:
    explicit ImportBacScreen(AppContext &ctx, QWidget *parent = nullptr);

    QString sesiune() const { return m_sesiune; }
    void setSesiune(const QString &sesiune);
    qint64 total() const { return m_total; }
    const QList<json::object> &sesiuni() const { return m_sesiuni; }
    QString confirmare(const StatImport::Citire &c) const;

    QCoro::Task<void> _import();
    // Without an exam period: every period of the year.
    QCoro::Task<void> _sterge(std::optional<QString> sesiunea = std::nullopt);

protected:
    void redraw() override;
    QCoro::Task<void> _incarcaStatus() override;

private:
    void rebuildLines();
    QString m_sesiune = QStringLiteral("iulie");
    QList<json::object> m_sesiuni;
    qint64 m_total = 0;
    RequestGeneration m_statusGen;
    QVBoxLayout *m_lines = nullptr;
    QList<QPushButton *> m_lineButtons;
    QComboBox *m_combo = nullptr;
    QPushButton *m_importBtn = nullptr;
    QPushButton *m_deleteAllBtn = nullptr;
};
