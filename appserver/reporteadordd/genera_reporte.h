#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace cardo {

// Who asks for a report run and what the session lets them see: the right to read confidential
// data (right 268), the free query's right (133) that formulas beginning with "@" need, and the
// group whose entity rights (R_ACC_ENT) say which tables its reports read.
struct SesionReporte final
{
    int grupo = 0;
    bool administrador = false;
    bool verConfidencial = false;
    bool consultaLibre = false;
};

// The stand-in's report generation: it turns a query description (the wire array of the report
// items) into one SELECT over the dictionary's entities, joined through R_RELACION, and answers
// the rows and the description filled in (the generated SQL, the errors, each column's type,
// width and place in the rows).
//
// Dictionary fields are TABLE.COLUMN names of the main entity or an entity related to it; the
// conditions of dictionary filters go through SqlFilter over those columns, with their values
// bound. Formulas that begin with "@", free conditions and stored conditions are raw SQL, each
// as one balanced fragment (no ";", no comment); a formula that begins with "@" also needs the
// free query's right. The whole statement runs as one SELECT on the read-only connection with
// GeneralQuery's checks and caps, and on SQLite every column it reads, wherever the text names
// it, is checked as SQLite prepares it: only tables of entities the group may consult, and no
// confidential entity or field without the session's right, whatever the parameters say. On
// PostgreSQL the company's read-only role bounds the raw fragments, and the entities the
// description uses and names are checked by the server. An entity whose temporary table this
// server does not fill is refused by name.
class GeneraReporte final
{
public:
    struct Respuesta
    {
        QByteArray datos;  // the rows' data packet (empty for EvaluaParam)
        OleVariant agente; // the description filled in
        bool evaluado = true;
        // Why a parameter could not be evaluated, one line each; empty when every one was.
        QString error;
        // PruebaFormula's value; GetTablaGenerica's lookup text.
        QString texto;
    };

    GeneraReporte(const QSqlDatabase &empresa, const QSqlDatabase &soloLectura, SesionReporte sesion,
                  QString operacion);

    // GeneraSQL: with the parameter "SoloTotales" the rows are one per group, the totals in
    // TOTAL_<n>; without "OrdenCliente" the server sorts.
    Respuesta generaSQL(const OleVariant &agente, const VelaParams &parametros);
    // EvaluaParam: the value of each parameter column as its constant; false when one cannot be
    // evaluated here, with the reason in the description's errors.
    Respuesta evaluaParam(const OleVariant &agente);
    // PruebaFormula: a formula of a report column over the entity and the tables related to it,
    // as GeneraSQL reads it (a field, a constant or raw SQL after "@"), evaluated on the first
    // row of the entity's table: its value in `texto` (the formula itself when the table has no
    // rows), or `evaluado` false and the reason in `error`.
    Respuesta pruebaFormula(int entidad, const QString &formula);

    // GetTablaGenerica: the codes of an entity's table as a lookup reads them, its key and its
    // description (EN_PRIMARY or the table's primary key, and the column of EN_ATDESC), ordered
    // by the key, with the session's rights on the entity and its fields. `texto` is the
    // lookup's name, description field and key field, separated by commas.
    Respuesta tablaGenerica(int entidad);

private:
    QSqlDatabase m_empresa;
    QSqlDatabase m_lectura;
    SesionReporte m_sesion;
    QString m_operacion;
};

} // namespace cardo
