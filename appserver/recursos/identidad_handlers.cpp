/*
 * Answers the identity operations on employees: checking and recording a business e-mail, finding
 * duplicates before a hire, searching hired candidates, copying a candidate's photo, and reading
 * an employee's photo, fixed perceptions and accumulated amounts. operaciones() builds the handler
 * set once and hands out table rows whose lambdas call into it, so the rows share one instance. A
 * handler reads its arguments through RequestReader, queries with bound values and writes its
 * answer as JSON. List answers take one path: a column list feeds both ideSelect() for the SQL and
 * ideLee() for the packet. The handlers keep no state between calls beyond the storage, the rights
 * and the e-mail helper.
 */
#include "appserver/recursos/identidad_handlers.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/table_catalog.h"
#include "appserver/recursos/correo_empresarial.h"
#include "foundation/error.h"
#include "foundation/identificadores.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <memory>
#include <optional>
#include <set>

namespace cardo {

namespace {

// COALESCE is needed because joining a NULL with || makes the whole text NULL, so an employee
// without a second surname would lose the name altogether. With PEREZ, NULL and ANA the result is
// "PEREZ , ANA".
const QString kIdeNombreCompleto =
    QStringLiteral("(CB_APE_PAT || ' ' || COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES)");
const QLatin1String kIdeError("ERRROR");
const QLatin1String kIdeMensaje("MENSAJE");
const QLatin1String kIdeFoto("FOTO");

// An absent, null or empty parameter gives a null string, so callers need only isEmpty() to tell
// that nothing was sent.
QString ideTexto(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? QString() : p.at(i).value.toString();
}

// Zero stands for absent, null and empty alike; callers cannot tell a missing number from a zero
// that was sent.
int ideEntero(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? 0 : p.at(i).value.toInt();
}

// A missing date comes back as an empty DateTime, which the handlers test with isEmpty() before
// they search by it.
DateTime ideFecha(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() || p.at(i).value.isEmpty() ? DateTime()
                                                                      : p.at(i).value.toDateTime();
}

// Dates are bound as ISO text such as 2024-03-09, whose alphabetical order is also its date order,
// so >= and MAX work on it. An empty date becomes an invalid QVariant, which binds as NULL.
QVariant ideFechaSql(DateTime fecha)
{
    return fecha.isEmpty() ? QVariant() : QVariant(fecha.toQDate().toString(Qt::ISODate));
}

// The identifiers are compared without blanks, hyphens or case.
QString ideClave(const QString &texto)
{
    QString clave;
    for (const QChar c : texto) {
        // Keeping just letters and digits drops any other separator too: "abc-010203 x y1" becomes
        // "ABC010203XY1". A text made of separators alone gives an empty key, which the duplicate
        // check treats as not given.
        if (c.isLetterOrNumber()) {
            clave.append(c.toUpper());
        }
    }
    return clave;
}

// The reply of both e-mail operations: a flag and a message, packed as named parameters. Callers
// pass an empty message when there is no error.
void ideEscribeRespuesta(JsonWriter &out, bool error, const QString &mensaje)
{
    VelaParams respuesta;
    respuesta.addBoolean(kIdeError, error);
    respuesta.addString(kIdeMensaje, mensaje);
    oleVariantToJson(out, respuesta.varValues(), true);
}

// Runs a query and returns its rows as a data packet. The SELECT must give the columns in the
// order of columnas, which building it with ideSelect() from the same list ensures; llave holds
// positions in that list, so {0, 1} makes the first two columns the key.
QByteArray ideLee(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
                  const std::vector<TableColumn> &columnas, std::vector<int> llave = {})
{
    std::vector<FieldDef> campos;
    for (const TableColumn &c : columnas) {
        campos.push_back({c.name, c.type, c.size, c.required, c.readOnly});
    }
    DataPacketWriter writer(std::move(campos), std::move(llave));
    SqlRowReader::read(db, sql, valores, columnas, writer);
    return writer.packet();
}

// Builds the select list from the columns. A column with a source expression is selected as that
// expression under its own name, for example "F.KF_FOLIO AS KF_FOLIO"; one without is selected by
// name. The texts go into the SQL as they are, so they must come from code and not from a request.
QString ideSelect(const std::vector<TableColumn> &columnas)
{
    QStringList select;
    for (const TableColumn &c : columnas) {
        select.append((c.source.isEmpty() ? c.name : c.source) + QStringLiteral(" AS ") + c.name);
    }
    return select.join(QStringLiteral(", "));
}

// The employees that the duplicate check of a hire answers with.
std::vector<TableColumn> ideColumnasInfo()
{
    return {
        columna("CB_CODIGO", FieldType::Integer, 0, true),
        columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false, kIdeNombreCompleto, true),
        columna("CB_APE_PAT", FieldType::String, 30),
        columna("CB_APE_MAT", FieldType::String, 30),
        columna("CB_NOMBRES", FieldType::String, 30),
        columna("CB_RFC", FieldType::String, 30),
        columna("CB_SEGSOC", FieldType::String, 30),
        columna("CB_FEC_NAC", FieldType::Date),
        columna("CB_CURP", FieldType::String, 30),
        columna("CB_ACTIVO", FieldType::String, 1),
        columna("CB_RECONTR", FieldType::String, 1),
        columna(QStringLiteral("FOTO"), FieldType::Blob, 0, false,
                QStringLiteral("(SELECT I.IM_BLOB FROM IMAGEN I WHERE I.CB_CODIGO = EMPLEADO.CB_CODIGO AND "
                               "I.IM_TIPO = 'FOTO')"),
                true),
    };
}

// The candidates as the hire form copies them: the SO_ fields and the additional fields.
std::vector<TableColumn> ideColumnasCandidato()
{
    return {
        columna("SO_FOLIO", FieldType::Integer, 0, true),
        columna(QStringLiteral("PRETTYNAME"), FieldType::String, 92, false,
                QStringLiteral("(SO_APE_PAT || ' ' || COALESCE(SO_APE_MAT, '') || ', ' || SO_NOMBRES)"),
                true),
        columna("SO_APE_PAT", FieldType::String, 30),
        columna("SO_APE_MAT", FieldType::String, 30),
        columna("SO_NOMBRES", FieldType::String, 30),
        columna("SO_FEC_NAC", FieldType::Date),
        columna("SO_SEXO", FieldType::String, 1),
        columna("SO_EDO_CIV", FieldType::String, 1),
        columna("SO_TEL", FieldType::String, 50),
        columna("SO_CURP", FieldType::String, 30),
        columna("SO_RFC", FieldType::String, 30),
        columna("SO_CALLE", FieldType::String, 50),
        columna("SO_COLONIA", FieldType::String, 30),
        columna("SO_CODPOST", FieldType::String, 8),
        columna("SO_CIUDAD", FieldType::String, 30),
        columna("SO_ESTADO", FieldType::String, 2),
        columna("SO_FEC_RES", FieldType::Date),
        columna("SO_PAIS", FieldType::String, 30),
        columna("SO_NUM_EXT", FieldType::String, 10),
        columna("SO_NUM_INT", FieldType::String, 10),
        columna("SO_ESTUDIO", FieldType::SmallInt),
        columna("SO_INGLES", FieldType::SmallInt),
        columna("SO_IDIOMA2", FieldType::String, 30),
        columna("SO_DOMINA2", FieldType::SmallInt),
        columna("CB_G_TEX_1", FieldType::String, 30),
        columna("CB_G_NUM_1", FieldType::Float),
        columna("CB_G_LOG_1", FieldType::String, 1),
        columna("CB_G_FEC_1", FieldType::Date),
    };
}

// Holds the handlers behind the operation rows. It keeps references to the storage and the rights,
// so both must outlive it and any row that shares it.
class IdentidadHandlerSet final
{
public:
    IdentidadHandlerSet(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    // A dry run of the check that guardarEmail() repeats before recording: it writes nothing, and
    // a non-empty message from rechazo() is what makes the reply an error.
    void validarEmail(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = parametros(r);
        const int empleado = ideEntero(p, "CB_CODIGO");
        const QString correo = ideTexto(p, "CB_E_INSTI").trimmed();
        const QString mensaje = m_correos.rechazo(call.empresa, empleado, correo);
        ideEscribeRespuesta(out, !mensaje.isEmpty(), mensaje);
    }

    // Records an address for an employee after three checks in order: the employee exists, the
    // address equals the one stored in EMPLEADO, and rechazo() raises no objection. The employee
    // row is therefore expected to carry the address before this is called. Each refusal is
    // answered as a message and not thrown.
    void guardarEmail(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = parametros(r);
        const int empleado = ideEntero(p, "CB_CODIGO");
        const QString correo = ideTexto(p, "CB_E_INSTI").trimmed();
        const QSqlDatabase empresa = m_storage.empresaSoloLectura(call.empresa);
        // COALESCE turns a stored NULL into an empty text, so an employee without an address is
        // not mistaken for one that does not exist; just the missing row gives an invalid value.
        const QVariant guardado = sqlScalar(
            empresa,
            QStringLiteral("SELECT COALESCE(TRIM(CB_E_INSTI), '') FROM EMPLEADO WHERE CB_CODIGO = ?"),
            {empleado});
        if (!guardado.isValid()) {
            ideEscribeRespuesta(out, true, QStringLiteral("El empleado %1 no existe").arg(empleado));
            return;
        }
        // Both sides are trimmed, here and in the SQL, and compared without case, so " Ana@x"
        // matches a stored "ana@x ". An empty address matches an employee that has none and goes
        // on to rechazo().
        if (guardado.toString().compare(correo, Qt::CaseInsensitive) != 0) {
            ideEscribeRespuesta(
                out, true,
                QString::fromUtf8("El correo empresarial %1 no es el que tiene grabado el empleado %2")
                    .arg(correo.left(255))
                    .arg(empleado));
            return;
        }
        // The check and the record in one transaction: two saves of one address cannot both pass.
        const QSqlDatabase sistema = m_storage.sistema();
        SqlTransaction transaction(sistema);
        const QString mensaje = m_correos.rechazo(call.empresa, empleado, correo);
        if (!mensaje.isEmpty()) {
            ideEscribeRespuesta(out, true, mensaje);
            // Returning here skips the commit; nothing has been recorded at this point.
            return;
        }
        m_correos.registra(call.empresa, empleado, correo, call.session->usuario);
        transaction.commit();
        ideEscribeRespuesta(out, false, QString());
    }

    // Finds the employees that may be the person being hired and answers with their rows. An
    // employee matches by sharing an identifier (RFC, CURP or social security number), or by
    // having both the same birth date and the same full name. The work is done in two queries: a
    // wide one for candidates, filtered here, then one that reads the full columns of those that
    // remain.
    void validaInformacion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = parametros(r);
        const QString rfc = ideClave(ideTexto(p, "CB_RFC"));
        const QString curp = ideClave(ideTexto(p, "CB_CURP"));
        const QString segSoc = ideClave(ideTexto(p, "CB_SEGSOC"));
        const DateTime nacimiento = ideFecha(p, "CB_FEC_NAC");
        // Stays empty when the first surname or the given names are missing, which switches off
        // the match by person further down.
        const QString nombre =
            nombreComparable(ideTexto(p, "CB_APE_PAT"), ideTexto(p, "CB_APE_MAT"), ideTexto(p, "CB_NOMBRES"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // The identifiers and the birth date narrow the rows in SQL; the comparison itself runs
        // here, where blanks, hyphens, case and accents are ignored alike.
        QStringList donde;
        // Conditions and values are appended in pairs: the placeholders are positional, so a
        // condition added without its value, or in another order, would shift the ones after it.
        QVariantList valores;
        if (!nacimiento.isEmpty()) {
            donde.append(QStringLiteral("CB_FEC_NAC = ?"));
            valores.append(ideFechaSql(nacimiento));
        }
        // Adds one identifier to the search, skipping an empty one, since '' would otherwise
        // select every employee whose identifier is blank. The column name is put into the text
        // because a name cannot be bound; it comes from the literals below, while the key itself
        // is bound.
        const auto porClave = [&](const QString &clave, const char *campo) {
            if (!clave.isEmpty()) {
                donde.append(QStringLiteral("UPPER(REPLACE(REPLACE(%1, ' ', ''), '-', '')) = ?")
                                 .arg(QLatin1String(campo)));
                valores.append(clave);
            }
        };
        porClave(rfc, "CB_RFC");
        porClave(curp, "CB_CURP");
        porClave(segSoc, "CB_SEGSOC");
        // The set holds each employee once and in ascending order.
        std::set<int> encontrados;
        // With no birth date and no identifier there is nothing to search by, so the query is
        // skipped. A name alone never searches, because it counts just together with the birth
        // date.
        if (!donde.isEmpty()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT CB_CODIGO, CB_RFC, CB_CURP, CB_SEGSOC, CB_FEC_NAC, CB_APE_PAT, "
                                     "CB_APE_MAT, CB_NOMBRES FROM EMPLEADO WHERE ") +
                      donde.join(QStringLiteral(" OR ")));
            for (const QVariant &v : valores) {
                q.addBindValue(v);
            }
            sqlRun(q);
            while (q.next()) {
                // The isEmpty() tests matter because a row may have been selected by another
                // condition: without them a missing RFC would equal the blank RFC of an employee
                // who merely shares the birth date.
                const bool mismaClave = (!rfc.isEmpty() && ideClave(q.value(1).toString()) == rfc) ||
                                        (!curp.isEmpty() && ideClave(q.value(2).toString()) == curp) ||
                                        (!segSoc.isEmpty() && ideClave(q.value(3).toString()) == segSoc);
                // Sharing a birth date is not enough; the full name must agree too. The stored
                // date is cut to its first ten characters, so "1980-05-17T00:00:00" compares equal
                // to "1980-05-17".
                const bool mismaPersona =
                    !nacimiento.isEmpty() && !nombre.isEmpty() &&
                    q.value(4).toString().left(10) == nacimiento.toQDate().toString(Qt::ISODate) &&
                    nombreComparable(q.value(5).toString(), q.value(6).toString(), q.value(7).toString()) ==
                        nombre;
                if (mismaClave || mismaPersona) {
                    encontrados.insert(q.value(0).toInt());
                }
            }
        }
        const std::vector<TableColumn> columnas = ideColumnasInfo();
        QStringList marcas;
        QVariantList codigos;
        for (const int codigo : encontrados) {
            marcas.append(QStringLiteral("?"));
            codigos.append(codigo);
        }
        // IN (NULL) is true for no row, so a search without matches still runs and gives a packet
        // with the fields and no rows. Three matches give IN (?, ?, ?), bound in the order of
        // codigos.
        const QString sql =
            QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO IN (%2) ORDER BY CB_CODIGO")
                .arg(ideSelect(columnas),
                     marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", ")));
        DeltaRequest::writePacket(out, ideLee(db, sql, codigos, columnas, {0}));
    }

    // Searches the hired candidates of a recruiting company by parts of their name. The answer
    // carries Encontrado and a packet in Result, and the packet has the same fields whether or not
    // a company was given or anyone was found.
    void buscaCandidato(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant registro = r.variant(QLatin1String("EmpresaSeleccion"));
        const VelaParams p = parametros(r);
        // The incoming value is read and dropped; the one in the answer is worked out from the
        // matches.
        r.boolean(QLatin1String("Encontrado"));
        const std::vector<TableColumn> columnas = ideColumnasCandidato();
        std::vector<int> folios;
        // An empty optional means that no recruiting company was sent, which is a normal case
        // here; grabaFotoCandidato() treats the same case as an error.
        std::optional<QString> seleccion;
        if (!registro.isEmpty() && !registro.isNull()) {
            seleccion = empresaSeleccion(registro, call);
        }
        QSqlDatabase db;
        if (seleccion) {
            db = m_storage.empresaSoloLectura(*seleccion);
            const QString paterno = normalizaNombre(ideTexto(p, "SO_APE_PAT"));
            const QString materno = normalizaNombre(ideTexto(p, "SO_APE_MAT"));
            const QString nombres = normalizaNombre(ideTexto(p, "SO_NOMBRES"));
            // SQL narrows by status only. The names are compared in the loop so that both sides
            // pass through normalizaNombre().
            QSqlQuery q = sqlExec(db,
                                  QStringLiteral("SELECT SO_FOLIO, SO_APE_PAT, SO_APE_MAT, SO_NOMBRES FROM "
                                                 "SOLICITUD WHERE SO_STATUS = ? ORDER BY SO_FOLIO"),
                                  {IdentidadHandlers::kCandidatoContratado});
            // An empty part matches any value, and another one matches anywhere inside the stored
            // name, so "GARC" finds "GARCIA". All given parts must match; with none given, every
            // hired candidate is listed.
            const auto coincide = [](const QString &buscado, const QVariant &valor) {
                return buscado.isEmpty() || normalizaNombre(valor.toString()).contains(buscado);
            };
            while (q.next()) {
                if (coincide(paterno, q.value(1)) && coincide(materno, q.value(2)) &&
                    coincide(nombres, q.value(3))) {
                    folios.push_back(q.value(0).toInt());
                }
            }
        }
        QStringList marcas;
        QVariantList valores;
        for (const int folio : folios) {
            marcas.append(QStringLiteral("?"));
            valores.append(folio);
        }
        // Without a recruiting company the answer is an empty list with the candidates' fields.
        QByteArray paquete;
        if (seleccion) {
            const QString sql =
                QStringLiteral("SELECT %1 FROM SOLICITUD WHERE SO_FOLIO IN (%2) ORDER BY SO_FOLIO")
                    .arg(ideSelect(columnas),
                         marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", ")));
            paquete = ideLee(db, sql, valores, columnas, {0});
        } else {
            // Builds the same field definitions as ideLee() without a query, because there is no
            // database to ask in this case. Keep the two in step, or the empty answer would differ
            // in layout from a full one.
            std::vector<FieldDef> campos;
            for (const TableColumn &c : columnas) {
                campos.push_back({c.name, c.type, c.size, c.required, c.readOnly});
            }
            paquete = DataPacketWriter(std::move(campos), {0}).packet();
        }
        out.beginObject();
        out.name(QLatin1String("Encontrado")).boolean(!folios.empty());
        out.name(QLatin1String("Result"));
        DeltaRequest::writePacket(out, paquete);
        out.endObject();
    }

    // Copies the photo of a hired candidate from the recruiting company to an employee of the
    // calling company, replacing the photo there. A missing or unsuitable recruiting company is
    // thrown as an error; a missing candidate, photo or employee is answered with ErrorCount 1 and
    // the reason in Result.
    void grabaFotoCandidato(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const OleVariant registro = r.variant(QLatin1String("EmpresaSeleccion"));
        const int empleado = r.integer(QLatin1String("Empleado"));
        const int folio = r.integer(QLatin1String("Folio"));
        r.integer(QLatin1String("ErrorCount"));
        if (registro.isEmpty() || registro.isNull()) {
            throw Error(QString::fromUtf8("%1: no se indicó la empresa de selección de personal")
                            .arg(call.operationName));
        }
        const QString seleccion = empresaSeleccion(registro, call);
        QString problema;
        // The value tells three cases apart below: invalid when no hired candidate has that folio,
        // null or empty when the candidate has no photo, and otherwise the bytes to copy.
        const QVariant foto =
            sqlScalar(m_storage.empresaSoloLectura(seleccion),
                      QStringLiteral("SELECT SO_FOTO FROM SOLICITUD WHERE SO_FOLIO = ? AND SO_STATUS = ?"),
                      {folio, IdentidadHandlers::kCandidatoContratado});
        // The target is opened with empresa() because it is written to; the recruiting company is
        // only read.
        const QSqlDatabase db = m_storage.empresa(call.empresa);
        if (!foto.isValid()) {
            problema = QString::fromUtf8("El candidato %1 no está contratado en la empresa %2")
                           .arg(folio)
                           .arg(seleccion);
        } else if (foto.isNull() || foto.toByteArray().isEmpty()) {
            problema = QString::fromUtf8("El candidato %1 no tiene foto").arg(folio);
        } else if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                        .isValid()) {
            problema = QStringLiteral("El empleado %1 no existe").arg(empleado);
        } else {
            SqlTransaction transaction(db);
            // The old photo is removed first so that the employee ends with a single FOTO row.
            // Delete and insert share the transaction, so a failed insert does not commit the loss
            // of the old photo.
            sqlExec(db, QStringLiteral("DELETE FROM IMAGEN WHERE CB_CODIGO = ? AND IM_TIPO = ?"),
                    {empleado, QString(kIdeFoto)});
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO IMAGEN (CB_CODIGO, IM_TIPO, IM_BLOB, IM_OBSERVA) VALUES (?, ?, ?, ?)"),
                    {empleado, QString(kIdeFoto), foto.toByteArray(),
                     QString::fromUtf8("Foto del candidato %1").arg(folio)});
            transaction.commit();
        }
        out.beginObject();
        // The checks stop at the first problem, so the count is 0 or 1 and Result holds that one
        // reason, or an empty text after a copy.
        out.name(QLatin1String("ErrorCount")).number(problema.isEmpty() ? 0 : 1);
        // The client keeps the answer as a variant: the reason of a failure, for the log.
        out.name(QLatin1String("Result"));
        oleVariantToJson(out, OleVariant(problema), true);
        out.endObject();
    }

    // Answers yes or no without listing anyone. An empty date answers false without a query.
    void getExistenEmpleadosAlta(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const DateTime fecha = r.date(QLatin1String("Fecha"));
        // Employees hired on or after the date: those the mass RFC check would list.
        const bool hay =
            !fecha.isEmpty() &&
            sqlScalar(m_storage.empresaSoloLectura(call.empresa),
                      QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_FEC_ING >= ?"), {ideFechaSql(fecha)})
                .isValid();
        out.beginObject().name(QLatin1String("Result")).boolean(hay).endObject();
    }

    // Returns the photo row with its bytes; an employee without one gets a packet with the fields
    // and no rows. The type is part of the key beside the employee, as IMAGEN tells its images
    // apart by both.
    void getIdentFoto(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        const std::vector<TableColumn> columnas = {
            columna("CB_CODIGO", FieldType::Integer, 0, true),
            columna("IM_TIPO", FieldType::String, 6, true),
            columna("IM_BLOB", FieldType::Blob),
            columna("IM_OBSERVA", FieldType::String, 50),
        };
        DeltaRequest::writePacket(
            out, ideLee(m_storage.empresaSoloLectura(call.empresa),
                        QStringLiteral("SELECT %1 FROM IMAGEN WHERE CB_CODIGO = ? AND IM_TIPO = 'FOTO'")
                            .arg(ideSelect(columnas)),
                        {empleado}, columnas, {0, 1}));
    }

    // The fixed perceptions of the employee's salary movement (type and date given), or of the
    // latest movement that carries any when none is given.
    void getEmpPercepcion(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        const QString tipo = r.text(QLatin1String("sTipo")).trimmed();
        const DateTime fecha = r.date(QLatin1String("dFechaMov"));
        const QSqlDatabase db = m_storage.empresaSoloLectura(call.empresa);
        // The employee's placeholder stands first in the final SQL and this condition follows it,
        // so valores must begin with the employee and continue with type and date.
        QString movimiento = QStringLiteral("F.CB_TIPO = ? AND F.CB_FECHA = ?");
        QVariantList valores = {empleado, tipo, ideFechaSql(fecha)};
        // Both type and date are needed to name a movement; if either is missing, the other is
        // ignored and the latest date is used. That condition takes the employee from the outer
        // row and has no placeholder, so valores shrinks to the employee alone.
        if (tipo.isEmpty() || fecha.isEmpty()) {
            movimiento =
                QStringLiteral("F.CB_FECHA = (SELECT MAX(U.CB_FECHA) FROM KAR_FIJA U WHERE U.CB_CODIGO = "
                               "F.CB_CODIGO)");
            valores = {empleado};
        }
        // The description comes from a LEFT JOIN: a perception whose code is not in OTRASPER still
        // appears, and COALESCE gives it a blank description.
        const std::vector<TableColumn> columnas = {
            columna("KF_FOLIO", FieldType::SmallInt, 0, true, QStringLiteral("F.KF_FOLIO")),
            columna("KF_CODIGO", FieldType::String, 6, true, QStringLiteral("F.KF_CODIGO")),
            columna("DESCRIPCION", FieldType::String, 30, false,
                    QStringLiteral("COALESCE(O.TB_ELEMENT, '')")),
            columna("KF_MONTO", FieldType::Float, 0, false, QStringLiteral("F.KF_MONTO")),
            columna("KF_GRAVADO", FieldType::Float, 0, false, QStringLiteral("F.KF_GRAVADO")),
        };
        DeltaRequest::writePacket(
            out, ideLee(db,
                        QStringLiteral(
                            "SELECT %1 FROM KAR_FIJA F LEFT JOIN OTRASPER O ON O.TB_CODIGO = F.KF_CODIGO "
                            "WHERE F.CB_CODIGO = ? AND %2 ORDER BY F.KF_FOLIO")
                            .arg(ideSelect(columnas), movimiento),
                        valores, columnas, {0}));
    }

    // Reads one employee's accumulated amounts for a year, one row per CO_NUMERO. Employee, year
    // and number form the packet's key, so those columns must remain the first three.
    void getHisAcumulados(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("EmpleadoNumero"));
        const int year = r.integer(QLatin1String("Year"));
        std::vector<TableColumn> columnas = {
            columna("CB_CODIGO", FieldType::Integer, 0, true),
            columna("AC_YEAR", FieldType::SmallInt, 0, true),
            columna("CO_NUMERO", FieldType::SmallInt, 0, true),
        };
        // The names are padded to two digits, AC_MES_01 to AC_MES_13, and must match the columns
        // of ACUMULA, since they go into the SELECT as they are.
        for (int mes = 1; mes <= 13; ++mes) {
            columnas.push_back(
                columna(QStringLiteral("AC_MES_%1").arg(mes, 2, 10, QLatin1Char('0')), FieldType::Float));
        }
        columnas.push_back(columna("AC_ANUAL", FieldType::Float));
        DeltaRequest::writePacket(
            out, ideLee(m_storage.empresaSoloLectura(call.empresa),
                        QStringLiteral("SELECT %1 FROM ACUMULA WHERE CB_CODIGO = ? AND AC_YEAR = ? ORDER BY "
                                       "CO_NUMERO")
                            .arg(ideSelect(columnas)),
                        {empleado, year}, columnas, {0, 1, 2}));
    }

private:
    static VelaParams parametros(const RequestReader &r) { return r.parametros(); }

    // Joins the normalised name parts into one text for comparison. The first surname and the
    // given names are required, and without either the result is empty; the second surname may be
    // blank, giving two bars in a row. The bars keep the parts apart, so A, B C and D does not
    // equal A, B and C D.
    static QString nombreComparable(const QString &paterno, const QString &materno, const QString &nombres)
    {
        const QString p = normalizaNombre(paterno).simplified();
        const QString n = normalizaNombre(nombres).simplified();
        if (p.isEmpty() || n.isEmpty()) {
            return QString();
        }
        return p + QLatin1Char('|') + normalizaNombre(materno).simplified() + QLatin1Char('|') + n;
    }

    // The company of the recruiting record, checked as the router checks the call's own.
    QString empresaSeleccion(const OleVariant &registro, const OperationCall &call)
    {
        // The rights check on the record comes first and the company's type is looked up
        // afterwards, so the code has passed the router before it is used in a query.
        const QString codigo =
            Router::empresaDeRegistro(registro, *call.session, m_rights, call.operationName);
        const QVariant tipo = sqlScalar(
            m_storage.sistema(), QStringLiteral("SELECT CM_TIPO FROM COMPANY WHERE CM_CODIGO = ?"), {codigo});
        // An unknown company and one of another type get the same error. The code shown in it is
        // cut to 40 characters.
        if (!tipo.isValid() || tipo.toInt() != IdentidadHandlers::kTipoRecluta) {
            throw Error(QString::fromUtf8("La empresa %1 no es una empresa de selección de personal")
                            .arg(codigo.left(40)));
        }
        return codigo;
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    // Built from m_storage, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    CorreoEmpresarial m_correos{m_storage};
};

} // namespace

// Creates the handler set and the rows that lead to it. Each row's lambda holds a shared pointer,
// so the set lives as long as any row does, but storage and rights are held by reference and must
// outlive the rows.
std::vector<OperationRow> IdentidadHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    const auto handlers = std::make_shared<IdentidadHandlerSet>(storage, rights);
    using H = IdentidadHandlerSet;
    std::vector<OperationRow> rows;
    // Binds an operation name and the right it needs to a handler method. The method pointer is
    // captured by value, because the lambda runs long after this function has returned.
    const auto add = [&](const char *operation, int derecho, int mascara,
                         void (H::*method)(OperationCall &, JsonWriter &)) {
        rows.push_back(
            {QString::fromLatin1(operation), Acceso::ConDerecho, derecho, mascara,
             [handlers, method](OperationCall &call, JsonWriter &out) { ((*handlers).*method)(call, out); },
             true});
    };
    add("ValidarEmailEmpresarialBidireccional", kDerechoIdentificacion, DerechoConsulta, &H::validarEmail);
    add("GuardarEmailEmpresarialBidireccional", kDerechoIdentificacion, DerechoConsulta, &H::guardarEmail);
    add("ValidaInformacion", kDerechoIdentificacion, DerechoConsulta, &H::validaInformacion);
    add("GetExistenEmpleadosAlta", kDerechoIdentificacion, DerechoConsulta, &H::getExistenEmpleadosAlta);
    add("GetIdentFoto", kDerechoImagenes, DerechoConsulta, &H::getIdentFoto);
    add("GetEmpPercepcion", kDerechoPercepciones, DerechoConsulta, &H::getEmpPercepcion);
    add("GetHisAcumulados", kDerechoAcumulados, DerechoConsulta, &H::getHisAcumulados);
    add("BuscaCandidato", kDerechoAlta, DerechoConsulta, &H::buscaCandidato);
    // This row asks for DerechoAlta, as it stores an image; the rows above ask for
    // DerechoConsulta.
    add("GrabaFotoCandidato", kDerechoImagenes, DerechoAlta, &H::grabaFotoCandidato);
    return rows;
}

} // namespace cardo
