#pragma once

#include <QString>

#include <array>

namespace cardo {

// The formulas of the annual declaration of salaries: numbers 10001 to 10102, formula g giving
// result n = g - 10000, kept by the server in the field of entity 210 (DECLARA) named by
// campoDeclaracion. They come in five groups; a taxed/exempt row holds two formulas.
namespace declaracion {

inline constexpr int kPrimera = 10001;
inline constexpr int kFormulas = 102;
inline constexpr int kEntidad = 210;
inline constexpr int kMaximo = 255;

struct Grupo
{
    const char *caption;
    const char *tab; // the tabs' name, followed by their number
    int primera;     // number of the first formula
    int renglones;
    bool pares;      // taxed/exempt rows: two formulas a row
    bool numerado;   // the tab captions carry their number
    bool conTitulos; // captions replaced by the dictionary's titles
};

inline constexpr std::array<Grupo, 5> kGrupos = {{
    {"Parámetros", "tsParametros", 10001, 3, false, false, true},
    {"Gravados/Exentos:", "tsTotalesExentos", 10004, 32, true, true, true},
    {"Fórmulas:", "tsFormulas", 10068, 23, false, true, true},
    {"Adicionales", "tsAdicionales", 10091, 10, false, false, true},
    {"Generales", "tsGenerales", 10101, 2, false, false, false},
}};

// The captions held before the dictionary's titles are loaded, one per row in group order.
inline constexpr std::array<const char *, 70> kCaptions = {
    "Salario Mínimo", "Años de Servicio", "Realizó Cálculo Anual?",
    // Gravados/Exentos
    "Sueldos Y Salarios", "Gratificación Anual", "Viáticos y Gastos de Viaje", "Tiempo Extraordinario",
    "Prima Vacacional", "Prima Dominical", "Reparto de Utilidades(PTU)", "Reembolso Gastos Médicos",
    "Seguro Gastos Med. Mayores", "Prima Seguro de Vida", "Fondo de Ahorro", "Caja Ahorro",
    "Contribuciones Patronales", "Premios X Puntualidad", "Vales de Despensa", "Vales para Restaurante",
    "Vales para Gasolina", "Vales para Ropa", "Ayuda para Renta", "Ayuda Artículos Escolares",
    "Ayuda para Lentes", "Ayuda para Transporte", "Ayuda Gastos de Funeral", "Cuotas Sindicales",
    "Subsidios X Incapacidad", "Becas para Trabajador", "Pagos X Separación", "Pago Efec X Otro Patron",
    "Otros Ingresos", "Suma Ingresos", "Ingreso X Prestaciones", "Suma Ingreso(Sueldo y Salario)",
    // Fórmulas
    "Total Sueldos y Salarios", "Total Pagos x Separación", "Ingresos Exentos", "Ingresos Acumulables",
    "Ingresos No Acumulables", "Ingresos Acumulable Sal. Mens.", "ISPT Retenido", "ISPT Retenido Otro Patron",
    "ISPT a Favor", "ISPT en Contra", "ISPT Ult. Sueldo Mensual", "ISPT Pagos X Separación",
    "Impuesto Tarifa Anual", "Imp. s/Ingreso Acumulable", "Imp. s/Ingreso NO Acumulable",
    "Imp. Ret. Ejercicio Declara", "ISR del Ejercicio que Declara", "Crédito al Salario Aplicado",
    "Crédito al Salario Pagado", "Subsidio Acreditable", "Subsidio NO Acreditable",
    "Subsidio Acreditable Fracc.III", "Subsidio Acreditable Fracc.IV",
    // Adicionales
    "Fórmula Adicional  1", "Fórmula Adicional  2", "Fórmula Adicional  3", "Fórmula Adicional  4",
    "Fórmula Adicional  5", "Fórmula Adicional  6", "Fórmula Adicional  7", "Fórmula Adicional  8",
    "Fórmula Adicional  9", "Fórmula Adicional 10",
    // Generales
    "Mes Inicial", "Mes Final"};

// The two subsidy rows of "Fórmulas:" (formulas 10085 and 10086), captioned by the year.
inline constexpr int kSubsidioAplicado = 10085;
inline constexpr int kSubsidioPagado = 10086;

// "TD_DATA_01" … "TD_DATA_99", "TD_DATA_A0", "TD_MES_INI", "TD_MES_FIN" for results 1 to 102.
inline QString campoDeclaracion(int resultado)
{
    if (resultado == 100) {
        return QStringLiteral("TD_DATA_A0");
    }
    if (resultado == 101) {
        return QStringLiteral("TD_MES_INI");
    }
    if (resultado == 102) {
        return QStringLiteral("TD_MES_FIN");
    }
    return QStringLiteral("TD_DATA_%1").arg(resultado, 2, 10, QLatin1Char('0'));
}

} // namespace declaracion

} // namespace cardo
