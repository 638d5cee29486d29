/*
 * Turns a report's account rows into journal lines and prints those lines. calculaPoliza reads the
 * accounts, replaces the definition's columns with generated ones, runs the listing query through
 * CorridaListado and adds every result row into the lines. The rows come back in
 * dm.cdsResultados(), and each account finds its columns again by their place in
 * definicion.campos, so the order in which the columns are pushed must match the indexes used
 * while summing. imprimePoliza works only on finished lines: it copies them into a data set of its
 * own and hands that to imprimeTabla.
 */
#include "reportes/widgets/corrida_poliza.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/widgets/impresion_reporte.h"
#include "server_api/reporteadordd/agente_sql_wire.h"

#include <map>
#include <memory>

namespace cardo {

namespace {

// The payrolls by employee, the journals' usual main table.
constexpr int kEntidadNominas = 50;

// An account row copied out of the data set, so that the sums can go through the accounts again
// for every result row without moving the cursor of cdsCampoRep.
struct CuentaPoliza
{
    QString cuenta;
    QString formula;
    QString comentario;
    int concepto = 0;
    bool abono = false;
};

// Walks the whole data set and puts its cursor back, since the caller's data set is shared. Rows
// of another CR_TIPO are skipped; the order of the rest becomes the order of the journal's columns
// and lines.
std::vector<CuentaPoliza> cuentasDelReporte(ClientDataSet &items)
{
    std::vector<CuentaPoliza> cuentas;
    const RecordId marca = items.bookmark();
    for (items.first(); !items.eof(); items.next()) {
        if (items.field(QStringLiteral("CR_TIPO")).asInteger() != int(TipoCampoReporte::crCampo)) {
            continue;
        }
        CuentaPoliza c;
        c.cuenta = items.field(QStringLiteral("CR_TITULO")).asString().trimmed();
        c.formula = items.field(QStringLiteral("CR_FORMULA")).asString().trimmed();
        // For an account, CR_MASCARA carries the comment of the line. The column may be absent,
        // which gives an empty comment.
        c.comentario = items.findField(QStringLiteral("CR_MASCARA"))
                           ? items.field(QStringLiteral("CR_MASCARA")).asString().trimmed()
                           : QString();
        c.concepto = items.field(QStringLiteral("CR_CALC")).asInteger();
        // Only 1 means credit; every other value of CR_OPER falls on the debit side.
        c.abono = items.field(QStringLiteral("CR_OPER")).asInteger() == 1;
        cuentas.push_back(c);
    }
    // The loop ends at eof, so without this the caller would find its cursor moved.
    if (items.bookmarkValid(marca)) {
        items.gotoBookmark(marca);
    }
    return cuentas;
}

// The amount of a payroll concept in the employee's payroll row.
QString montoConcepto(int concepto)
{
    // The subquery is tied to the outer NOMINA row by year, type, number and employee, so it
    // yields one amount per payroll row and needs NOMINA in the outer query. COALESCE turns a
    // payroll without that concept into 0 instead of null. The concept is an integer, so it needs
    // no quoting.
    return QStringLiteral(
               "@(SELECT COALESCE(SUM(MOVIMIEN.MO_PERCEPC + MOVIMIEN.MO_DEDUCCI), 0) FROM MOVIMIEN "
               "WHERE MOVIMIEN.PE_YEAR = NOMINA.PE_YEAR AND MOVIMIEN.PE_TIPO = NOMINA.PE_TIPO AND "
               "MOVIMIEN.PE_NUMERO = NOMINA.PE_NUMERO AND MOVIMIEN.CB_CODIGO = NOMINA.CB_CODIGO AND "
               "MOVIMIEN.CO_NUMERO = %1)")
        .arg(concepto);
}

// Makes a calculated column. Only amounts (tgFloat) carry a sum operation; texts carry none.
CampoListado campoPoliza(const QString &titulo, const QString &formula, TipoGlobal tipo)
{
    CampoListado c;
    c.titulo = titulo;
    c.formula = formula;
    c.tipoCampo = tipo;
    c.calculado = 1;
    c.ancho = 30;
    c.operacion = tipo == TipoGlobal::tgFloat ? TipoOperacionCampo::ocSuma : TipoOperacionCampo::ocNinguno;
    return c;
}

// A constant column keeps its value in sqlColumna; any other is read from the current row under
// the name derived from posAgente. campoPoliza sets neither member, so this makes sense only after
// the query has run. A column that the rows lack gives an empty text.
QString valorDe(const CampoListado &c, ClientDataSet &filas)
{
    if (c.sqlColumna != nullptr && c.sqlColumna->esConstante()) {
        return c.sqlColumna->valorConstante;
    }
    const QString nombre = nombreColumnaPos(c.posAgente);
    return filas.findField(nombre) ? filas.field(nombre).asString() : QString();
}

// The numeric twin of valorDe, with the same choice of source. A constant that does not read as a
// number counts as 0, and so does a missing column.
double montoDe(const CampoListado &c, ClientDataSet &filas)
{
    if (c.sqlColumna != nullptr && c.sqlColumna->esConstante()) {
        return c.sqlColumna->valorConstante.toDouble();
    }
    const QString nombre = nombreColumnaPos(c.posAgente);
    return filas.findField(nombre) ? filas.field(nombre).asFloat() : 0.0;
}

} // namespace

// The definition is taken by value because its columns and orders are rebuilt here; the caller's
// copy keeps its own.
std::vector<AsientoPoliza> calculaPoliza(DmReportes &dm, const ContextoCorridaListado &contexto,
                                         DefinicionListado definicion, TipoReporte tipo)
{
    const std::vector<CuentaPoliza> cuentas = cuentasDelReporte(dm.cdsCampoRep());
    if (cuentas.empty()) {
        throw ErrorEnPagina(PaginaEditor::peCampos, QStringLiteral("Grid"),
                            QString::fromUtf8("La Póliza no tiene Cuentas"));
    }
    const bool porConcepto = tipo == TipoReporte::trPolizaConcepto;
    // The stored columns and orders give way to the generated ones, while the rest of the
    // definition, its filters included, still reaches the query.
    definicion.campos.clear();
    definicion.ordenes.clear();
    for (const CuentaPoliza &c : cuentas) {
        // By concept, each account takes two neighbouring columns, text then amount: account i
        // sits at 2 * i and 2 * i + 1, so the third account (i = 2) uses columns 4 and 5.
        // Otherwise account i is simply column i.
        if (porConcepto) {
            definicion.campos.push_back(campoPoliza(c.cuenta, c.formula, TipoGlobal::tgTexto));
            definicion.campos.push_back(
                campoPoliza(c.cuenta, montoConcepto(c.concepto), TipoGlobal::tgFloat));
        } else {
            definicion.campos.push_back(campoPoliza(c.cuenta, c.formula, TipoGlobal::tgFloat));
        }
    }
    // The stored conditions are the employees': a journal over the payrolls keeps the payrolls of
    // the employees that the condition chooses.
    ContextoCorridaListado contextoPoliza = contexto;
    const int entidad = dm.cdsEditReporte().field(QStringLiteral("RE_ENTIDAD")).asInteger();
    if (entidad == kEntidadNominas && contexto.filtroCondicion) {
        // The original function is captured by value, so the new one does not depend on contexto.
        // An empty condition stays empty, because wrapping it would leave a WHERE with nothing to
        // test. The inner parentheses keep a condition with OR in one piece.
        contextoPoliza.filtroCondicion = [condicion = contexto.filtroCondicion](const QString &codigo) {
            const QString filtro = condicion(codigo).trimmed();
            return filtro.isEmpty()
                       ? filtro
                       : QStringLiteral("NOMINA.CB_CODIGO IN (SELECT CB_CODIGO FROM COLABORA WHERE "
                                        "(%1))")
                             .arg(filtro);
        };
    }
    CorridaListado corrida(dm, contextoPoliza);
    if (!corrida.consulta(definicion)) {
        return {};
    }
    std::vector<AsientoPoliza> asientos;
    // Journal by concept: the line of each account, in the order they first come.
    std::map<std::pair<QString, bool>, std::size_t> lineas;
    // A plain journal gets its lines beforehand, one per account and at the same index. Accounts
    // that add up to 0 therefore still appear, and two rows with the same account stay two lines.
    if (!porConcepto) {
        for (const CuentaPoliza &c : cuentas) {
            asientos.push_back({c.cuenta, c.comentario, 0, 0});
        }
    }
    ClientDataSet &filas = dm.cdsResultados();
    for (filas.first(); !filas.eof(); filas.next()) {
        for (std::size_t i = 0; i < cuentas.size(); ++i) {
            const CuentaPoliza &c = cuentas[i];
            double monto = 0;
            AsientoPoliza *asiento = nullptr;
            if (porConcepto) {
                monto = montoDe(definicion.campos[2 * i + 1], filas);
                // A zero amount opens no line, so an employee without the concept adds no empty
                // account to the journal.
                if (monto == 0) {
                    continue;
                }
                const QString cuenta = valorDe(definicion.campos[2 * i], filas).trimmed();
                // The key includes the side, so one account can have a debit line and a credit
                // line. The map holds indexes because push_back may move the vector's elements.
                // For example, 1100 on debit gets index 0 and 2100 on credit index 1; a later 1100
                // on debit finds index 0 and adds to it.
                const auto [it, nueva] = lineas.try_emplace({cuenta, c.abono}, asientos.size());
                if (nueva) {
                    // The line keeps the comment of the account row that first opened it; later
                    // rows that share the key add only their amounts.
                    asientos.push_back({cuenta, c.comentario, 0, 0});
                }
                // The pointer is taken after the possible push_back, which could have invalidated
                // an earlier one.
                asiento = &asientos[it->second];
            } else {
                monto = montoDe(definicion.campos[i], filas);
                asiento = &asientos[i];
            }
            (c.abono ? asiento->abono : asiento->cargo) += monto;
        }
    }
    return asientos;
}

bool imprimePoliza(const std::vector<AsientoPoliza> &asientos, const QString &nombre, bool esPreview)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CUENTA"), FieldType::String, 40});
    ds.addFieldDef({QStringLiteral("COMENTARIO"), FieldType::String, 60});
    ds.addFieldDef({QStringLiteral("CARGO"), FieldType::Float, 0});
    ds.addFieldDef({QStringLiteral("ABONO"), FieldType::Float, 0});
    ds.createDataSet();
    for (const AsientoPoliza &a : asientos) {
        ds.append();
        ds.field(QStringLiteral("CUENTA")).setAsString(a.cuenta);
        ds.field(QStringLiteral("COMENTARIO")).setAsString(a.comentario);
        ds.field(QStringLiteral("CARGO")).setAsFloat(a.cargo);
        ds.field(QStringLiteral("ABONO")).setAsFloat(a.abono);
        ds.post();
    }
    std::vector<std::unique_ptr<CampoListado>> items;
    // Describes one printed column over the data set above: formula carries the field's name, and
    // the order of the calls is the order of the columns. Amounts are summed for the totals.
    const auto agrega = [&items](const char *campo, const char *titulo, bool monto, int ancho) {
        auto c = std::make_unique<CampoListado>();
        c->posAgente = -1;
        c->formula = QString::fromLatin1(campo);
        c->titulo = QString::fromUtf8(titulo);
        c->tipoCampo = c->tipoImp = monto ? TipoGlobal::tgFloat : TipoGlobal::tgTexto;
        c->operacion = c->opImp = monto ? TipoOperacionCampo::ocSuma : TipoOperacionCampo::ocNinguno;
        // Amounts show thousands separators and two decimals: 1234.5 becomes 1,234.50 and its
        // negative -1,234.50.
        c->mascara = monto ? QStringLiteral("#,0.00;-#,0.00") : QString();
        c->ancho = ancho;
        items.push_back(std::move(c));
    };
    agrega("CUENTA", "Cuenta", false, 20);
    agrega("COMENTARIO", "Comentario", false, 30);
    agrega("CARGO", "Cargo", true, 15);
    agrega("ABONO", "Abono", true, 15);
    return imprimeTabla(items, ds, nombre, esPreview);
}

} // namespace cardo
