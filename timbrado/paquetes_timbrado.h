#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cardo {

class ClientDataSet;

// The reports whose rows the stamping requests carry.
inline constexpr const char16_t *kReporteRecibosTimbrado = u"1.2 Timbrado de nómina";
inline constexpr const char16_t *kReporteDetalleTimbrado = u"1.2 Timbrado detalle concepto";
inline constexpr const char16_t *kReporteTiempoExtraTimbrado = u"1.2 Timbrado tiempo extra";
inline constexpr const char16_t *kReporteIncapacidadesTimbrado = u"1.2 Timbrado incapacidades";
inline constexpr const char16_t *kReporteSubContratosTimbrado = u"1.2 Timbrado subcontratos";

// One list of rows that travels with the receipts: each of its rows belongs to the receipt whose
// number its column labelled NUMERO holds.
struct SeccionPaquete final
{
    ClientDataSet *dataSet = nullptr;
    // The list element and the row element ("MONTOS", "MONTO").
    QString lista;
    QString elemento;
    // The report that fills it, named when a column is missing.
    QString reporte;
    // The attributes written as whole numbers; none: the values as their type writes them.
    std::optional<QStringList> enteros;
    // Only the rows whose column labelled CLASE is above 0 (the concept detail).
    bool soloConClase = false;
    // Left out when its data set is closed or empty (the concept detail never is).
    bool omitirVacia = false;
};

// The request texts of a payroll, one per package, or why none is given.
struct PaquetesTimbrado final
{
    QStringList peticiones;
    // The reason the run stopped; empty when every package was built.
    QString error;
};

// Cuts the receipts (every row of recibos, in its order) into packages of at most tamano and
// writes one request per package: the XML declaration, "<PROCESS>", the header, "<DATA>", the
// opening PERIODO element, the package's receipts as NOMINAS / NOMINA, each section's rows of
// exactly those receipts (matched by number, whatever order the section's rows come in; within a
// section, in that section's order), "</PERIODO>", "</DATA>", "</PROCESS>"; lines end with a line
// feed and a carriage return. A section row whose number is no receipt of the run goes nowhere.
//
// A missing column, two receipts with one number or any row that cannot be written stops the run:
// the result then holds no request and says why, so that a payroll is never stamped in part.
PaquetesTimbrado construyePaquetesTimbrado(const QString &encabezado, const QString &periodo,
                                           ClientDataSet &recibos,
                                           const std::vector<SeccionPaquete> &secciones, int tamano);

// The extra attributes of the PERIODO element, each after one blank: Desglosar when the detail is
// sent, Prueba in test mode, the description (escaped for & < > ") and the original period.
struct PeriodoOriginal final
{
    int year = 0;
    int tipo = 0;
    int numero = 0;
};
QString atributosPeriodoTimbrado(bool detalle, bool pruebas, const QString &descripcion,
                                 const std::optional<PeriodoOriginal> &original);

// The frequency code that the service takes for a payroll's periodicity.
int frecuenciaTimbrado(int periodicidadNomina);

} // namespace cardo
