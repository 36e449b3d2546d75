#pragma once
// The payers list as a model: one row per payer record as the server sent
// it, with its title, subtitle and type worked out once when the reply is
// taken (a school's whole intake fits without slowing the view).
#include <boost/json.hpp>

#include <QAbstractListModel>
#include <QList>

class CantinaClientiModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { SubtitleRole = Qt::UserRole + 1, TipRole, IdRole };
    explicit CantinaClientiModel(QObject *parent = nullptr);
    // Replaces every row with the records of a `cantina_clienti` reply.
    void setRows(const boost::json::array &clienti);
    const boost::json::object &record(int row) const { return m_rows.at(row).record; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row {
        boost::json::object record;
        QString title, subtitle, tip;
    };
    QList<Row> m_rows;
};
