#pragma once

#include <QString>
#include <QStringList>

namespace cardo {

class ClientDataSet;

// The key of the record that a form report prints: the table-qualified key fields and their
// values as SQL literals, in the same order.
struct LlaveRegistro final
{
    QStringList campos;
    QStringList valores;

    bool vacia() const { return campos.isEmpty(); }
};

// The key of the current record of the data set for the entities that print forms of one record
// (10 employees, 11 payroll concepts, 29 disabilities, 33 kardex, 55 leaves, 70 vacations, 89
// payroll-period balance, 170 medical consultations); an empty key for any other entity.
LlaveRegistro llavesFormaRegistro(int entidad, const ClientDataSet &dataSet);

// "CAMPO=valor AND CAMPO=valor ...": the condition that restricts a form report to the record.
QString filtroFormaRegistro(const LlaveRegistro &llave);

// The key of the data set's current record for printing a form; raises "No Hay Datos para
// Imprimir" when the data set has no rows.
LlaveRegistro llaveParaImprimir(int entidad, const ClientDataSet &dataSet);

} // namespace cardo
