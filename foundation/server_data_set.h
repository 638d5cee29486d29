#pragma once

#include "foundation/client_data_set.h"

#include <QByteArray>
#include <QString>

namespace cardo {

// A working table whose fields are declared by code (a rights tree, an account map): it keeps no
// change log, so every edit is final and it never has a delta to send.
class ServerDataSet : public ClientDataSet
{
public:
    ServerDataSet();

    // The whole data packet of the rows.
    QByteArray lista() const;
    // Drops the field definitions and becomes the packet's data, with no pending changes.
    void setLista(const QByteArray &packet);

    // Building the table: initTempDataset(), the add...Field() calls, createTempDataset(), then
    // rows.
    void initTempDataset();
    void addStringField(const QString &nombre, int size);
    void addIntegerField(const QString &nombre);
    void addFloatField(const QString &nombre);
    void addBooleanField(const QString &nombre);
    void addDateField(const QString &nombre);
    void addDateTimeField(const QString &nombre);
    void addBlobField(const QString &nombre, int size);
    // The size is not used: a memo takes any length.
    void addMemoField(const QString &nombre, int size);
    void createTempDataset();

private:
    void addField(const QString &nombre, FieldType tipo, int size);
};

} // namespace cardo
