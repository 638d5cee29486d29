#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class ClientDataSet;

// One employee of a receipt-file or cancellation request: the process module's rows (Empleado,
// CURP, Grupo).
struct EmpleadoRecibo final
{
    int numero = 0;
    QString curp;
    QString grupo;
};

// The employees of such a data set, from its first row; none for a missing or closed one.
std::vector<EmpleadoRecibo> empleadosRecibos(ClientDataSet *empleados);

// How the receipt-file requests are cut: by count without labels, by count labelled with the first
// and last employee numbers, or by group (2 and above) labelled with the group.
enum class TipoPaquetesRecibos { Conteo = 0, ConteoRango = 1, Grupo = 2 };

struct PaquetesRecibos final
{
    QStringList peticiones;
    // One label per request, in the same order.
    QStringList grupos;
};

// The request texts: "<PROCESS>", the header, "<DATA>", the opening PERIODO element, the employee
// list, "</PERIODO>", "</DATA>", "</PROCESS>" (lines ended by a line feed and a carriage return;
// the list's lines by a carriage return and a line feed). An employee line carries the number and
// the CURP (escaped), or the number alone.
QString peticionPeriodoCancelar(const QString &encabezado, const QString &periodo,
                                const std::vector<EmpleadoRecibo> *empleados);
// One request per package: by count, at most tamano employees; by group, at most tamano - 1 of one
// group. Every employee goes in exactly one package, in the list's order.
PaquetesRecibos peticionesPeriodoRecibos(const QString &encabezado, const QString &periodo,
                                         const std::vector<EmpleadoRecibo> &empleados, int tipoPaquetes,
                                         int tamano, bool conCurp);

} // namespace cardo
