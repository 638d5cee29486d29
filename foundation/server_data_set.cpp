#include "foundation/server_data_set.h"

#include "foundation/vela_data_set_tools.h"

namespace cardo {

// The engine keeps the logging switch with the rows through new data and definitions; it is set
// again after each opening of this class's own, which costs nothing.
ServerDataSet::ServerDataSet()
{
    setLogChanges(false);
}

QByteArray ServerDataSet::lista() const
{
    return data();
}

void ServerDataSet::setLista(const QByteArray &packet)
{
    initTempDataset();
    setData(packet);
    setLogChanges(false);
}

void ServerDataSet::initTempDataset()
{
    cardo::initTempDataset(*this);
}

void ServerDataSet::addField(const QString &nombre, FieldType tipo, int size)
{
    addFieldDef({nombre, tipo, size});
}

void ServerDataSet::addStringField(const QString &nombre, int size)
{
    addField(nombre, FieldType::String, size);
}

void ServerDataSet::addIntegerField(const QString &nombre)
{
    addField(nombre, FieldType::Integer, 0);
}

void ServerDataSet::addFloatField(const QString &nombre)
{
    addField(nombre, FieldType::Float, 0);
}

void ServerDataSet::addBooleanField(const QString &nombre)
{
    addField(nombre, FieldType::Boolean, 0);
}

void ServerDataSet::addDateField(const QString &nombre)
{
    addField(nombre, FieldType::Date, 0);
}

void ServerDataSet::addDateTimeField(const QString &nombre)
{
    addField(nombre, FieldType::DateTime, 0);
}

void ServerDataSet::addBlobField(const QString &nombre, int size)
{
    addField(nombre, FieldType::Blob, size);
}

void ServerDataSet::addMemoField(const QString &nombre, int /*size*/)
{
    addField(nombre, FieldType::Memo, 0);
}

void ServerDataSet::createTempDataset()
{
    setLogChanges(false);
    createDataSet();
    setLogChanges(false);
}

} // namespace cardo
