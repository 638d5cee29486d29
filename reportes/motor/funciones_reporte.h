#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "reportes/motor/expresion.h"

#include <QString>

#include <array>
#include <functional>

namespace cardo {

// What the report functions read: the values that the report runs and editors set before a
// print. One set for the program, main thread, one print at a time.
struct EstadoFuncionesReporte final
{
    static constexpr int kMaxResultados = 100;
    static constexpr int kMaxNiveles = 5;

    struct NivelTitulo final
    {
        QString formula;
        QString titulo;
        QString campoDescripcion;
    };

    // A grid print (the header values below apply) rather than a chart.
    bool imprimeGrid = false;
    TipoEstado tipoValor1 = TipoEstado::stNinguno;
    TipoEstado tipoValor2 = TipoEstado::stNinguno;
    QString valor1;
    QString valor2;
    QString caption;

    int nivelesTitulo = 0;
    bool titulosConConteo = false;
    std::array<NivelTitulo, kMaxNiveles> niveles;

    // The report's parameters: element n a sub-array with the value at 2 and its TipoGlobal at 3.
    OleVariant parametros;
    // Saved totals in ten-thousandths, slots 1 to 100 at indices 0 to 99.
    std::array<qint64, kMaxResultados> resultados{};

    // The company's global setting n in its own type.
    std::function<ValorExpr(int)> global;
    // The result row that TITULO reads: the value of a column by name.
    std::function<ValorExpr(const QString &columna)> columnaResultado;

    static EstadoFuncionesReporte &programa();
};

// Register the functions into the program's registry.
// TITULO.
void registraFuncionTitulo();
// GLOBAL, REPORTE and FILTRO.
void registraFuncionesGlobales();
// ABS, INT, ROUND, PARAM, vMAXIMO, vMINIMO and IF.
void registraFuncionesMatematicas();
// Clears the grid-print flag and the saved totals, then SUMA_RESUL, RESULT and SAVE_RES.
void registraFuncionesResultado();

// The value of a global setting of a type, as GLOBAL gives it (dates as their serial value).
ValorExpr valorGlobalTipado(TipoGlobal tipo, const OleVariant &valor);

} // namespace cardo
