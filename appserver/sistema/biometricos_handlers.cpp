/*
 * Keeps the biometric enrolment of a company's people: the identifier each one holds, the
 * templates taken from fingers and face, and which computers already have which templates. A
 * person is a pair of employee and inviter codes with the unused one at 0, and that pair links the
 * registrations to the templates. An enrolment usually takes a proposed number, registers it,
 * stores the templates, and then lets the computers fetch what they lack and report what they
 * hold. The operations share one service object without state of its own; the data lives in the
 * company's database, and the company is tied to the session before that database is opened.
 */
#include "appserver/sistema/biometricos_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "foundation/error.h"
#include "foundation/plantilla_huella.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QSqlQuery>

#include <algorithm>
#include <memory>
#include <optional>

namespace cardo {

namespace {

TableCatalog biometricosCreaCatalogo()
{
    TableCatalog catalog;
    // The row with BS_CODIGO 1 holds the highest identifier registered so far. actualizaIdBio
    // raises it and siguiente reads it.
    catalog.add(tablaDef("BIO_SECUENCIA",
                         {columna("BS_CODIGO", FieldType::Integer, 0, true),
                          columna("BS_ULTIMO", FieldType::Integer, 0, true)},
                         {QStringLiteral("BS_CODIGO")}));
    // The key is the person, so one holds a single identifier. That no two people share an
    // ID_NUMERO is not in the key; actualizaIdBio checks it before it writes.
    catalog.add(tablaDef(
        "EMP_BIO",
        {columna("CB_CODIGO", FieldType::Integer, 0, true), columna("IV_CODIGO", FieldType::Integer, 0, true),
         columna("ID_NUMERO", FieldType::Integer, 0, true), columna("GP_CODIGO", FieldType::String, 6, true)},
        {QStringLiteral("CB_CODIGO"), QStringLiteral("IV_CODIGO")}));
    // HU_INDICE tells the finger or the face and HU_TIPO the kind derived from it. The queries
    // here work on rows with US_CODIGO 0, and insertaHuella writes that value.
    catalog.add(tablaDef(
        "HUELLAGTI",
        {columna("HU_FOLIO", FieldType::Integer, 0, true), columna("CB_CODIGO", FieldType::Integer, 0, true),
         columna("IV_CODIGO", FieldType::Integer, 0, true), columna("US_CODIGO", FieldType::Integer, 0, true),
         columna("HU_TIPO", FieldType::Integer, 0, true), columna("HU_INDICE", FieldType::Integer, 0, true),
         columna("HU_HUELLA", FieldType::Blob)},
        {QStringLiteral("HU_FOLIO")}));
    // One row for each template that a computer reported as held; reportaHuella writes them and
    // obtieneTemplates leaves those templates out.
    catalog.add(tablaDef("HUELLA_COMPU",
                         {columna("HC_COMPUTA", FieldType::String, 60, true),
                          columna("HU_FOLIO", FieldType::Integer, 0, true)},
                         {QStringLiteral("HC_COMPUTA"), QStringLiteral("HU_FOLIO")}));
    // CM_CODIGO reads as the company's code (tablaDeEmpresa): the database is the company's.
    catalog.add(tablaDef("GRUPOTERM",
                         {columna("GP_CODIGO", FieldType::String, 6, true),
                          columna("GP_DESCRIP", FieldType::String, 30, true),
                          columna("CM_CODIGO", FieldType::String, 10, false, QStringLiteral("''"))},
                         {QStringLiteral("GP_CODIGO")}));
    return catalog;
}

// One instance serves all the operations, so nothing about a call may be kept in a member. It
// holds references only: the storage and the rights table must outlive the rows that use it.
class BiometricosServicio final
{
public:
    BiometricosServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
    {}

    void obtenIdBioMaximo(OperationCall &call, JsonWriter &out)
    {
        const QString empresa = call.session ? call.session->empresa : QString();
        if (empresa.isEmpty()) {
            throw Error(QStringLiteral("%1: la sesión no tiene empresa").arg(call.operationName));
        }
        // The number is proposed and not reserved. Two callers can receive the same one; the first
        // to register it keeps it and actualizaIdBio answers false to the other.
        out.beginObject().name(QLatin1String("Result")).number(siguiente(empresa)).endObject();
    }

    void actualizaIdBio(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // The code in the request must be that of the session's company; the session's own
        // spelling is used from here on.
        const QString empresa = empresaDeLaSesion(call, r.text(QLatin1String("CodigoEmpresaLocal")));
        // An inviter's registration is the inviter's, whatever employee he is: the employee's own
        // registration is another one.
        const int invitador = r.integer(QLatin1String("Invitador"));
        const int empleado = invitador > 0 ? 0 : r.integer(QLatin1String("Empleado"));
        const int id = r.integer(QLatin1String("Id"));
        const QString grupo = r.text(QLatin1String("Grupo")).trimmed();
        r.text(QLatin1String("Confidencialidad"));
        revisaPersona(call, empleado, invitador);
        if (id < 0) {
            throw Error(QStringLiteral("%1: el identificador biométrico %2 no es válido")
                            .arg(call.operationName)
                            .arg(id));
        }
        // An identifier of 0 asks to remove the registration and needs no group; a positive one is
        // stored with its terminal group.
        if (id > 0 && grupo.isEmpty()) {
            throw Error(QStringLiteral("Grupo de terminales es requerido"));
        }
        const QSqlDatabase db = m_storage.empresa(empresa);
        // The ownership check, the replacement of the row and the raised sequence belong together.
        // An error thrown below leaves before the commit.
        SqlTransaction transaction(db);
        if (invitador > 0) {
            // No value means that the inviter's row is gone, and revisaEscritura then also accepts
            // the right to delete.
            const std::optional<int> fila = identificadorDeFila(db, invitador);
            revisaEscritura(call, empresa, fila.has_value());
            QSqlQuery actual =
                sqlExec(db,
                        QStringLiteral(
                            "SELECT ID_NUMERO, GP_CODIGO FROM EMP_BIO WHERE CB_CODIGO = 0 AND IV_CODIGO = ?"),
                        {invitador});
            const bool tiene = actual.next();
            // Whether the request alters what is stored. With 40 and group "A" stored, asking for
            // 40 and "A" again is no change; 41, another group, or 0 is one. Without a stored row,
            // 0 changes nothing. The row is read only when there is one.
            const bool cambia = id == 0 ? tiene
                                        : !tiene || actual.value(0).toInt() != id ||
                                              actual.value(1).toString().trimmed() != grupo;
            // The biometric bit is asked only for a real change of identity. Removing a leftover
            // registration whose inviter is deleted, or already holds 0 in INVITA, passes with the
            // rights checked above.
            if (cambia && (id != 0 || fila.value_or(0) != 0) &&
                !derechoInvitador(call, empresa, kBitInvitadorBiometrico)) {
                throw sinDerecho(call);
            }
        }
        bool registrado = true;
        if (id == 0) {
            sqlExec(db, QStringLiteral("DELETE FROM EMP_BIO WHERE CB_CODIGO = ? AND IV_CODIGO = ?"),
                    {empleado, invitador});
        } else {
            // Looks for the present holder of the number, employee or inviter.
            QSqlQuery dueno = sqlExec(db,
                                      QStringLiteral("SELECT CB_CODIGO, IV_CODIGO FROM EMP_BIO WHERE "
                                                     "ID_NUMERO = ?"),
                                      {id});
            // A number held by someone else is answered with false and not with an error, so the
            // caller can try another. If employee 12 asks for 40 and inviter 7 has it, the row (0,
            // 7) differs from (12, 0) and nothing is written. The person's own row passes and is
            // replaced below.
            if (dueno.next() && (dueno.value(0).toInt() != empleado || dueno.value(1).toInt() != invitador)) {
                registrado = false;
            } else {
                // Deleting first lets the same insert serve a new registration and a changed one,
                // without breaking the key on the person.
                sqlExec(db, QStringLiteral("DELETE FROM EMP_BIO WHERE CB_CODIGO = ? AND IV_CODIGO = ?"),
                        {empleado, invitador});
                sqlExec(db,
                        QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, "
                                       "GP_CODIGO) VALUES (?, ?, ?, ?)"),
                        {empleado, invitador, id, grupo});
                // The mark only goes up. After 50 is registered and removed, it still says 50, so
                // siguiente proposes 51 and does not hand the old number to another person.
                sqlExec(db,
                        QStringLiteral(
                            "UPDATE BIO_SECUENCIA SET BS_ULTIMO = ? WHERE BS_CODIGO = 1 AND BS_ULTIMO < ?"),
                        {id, id});
            }
        }
        transaction.commit();
        out.beginObject().name(QLatin1String("Result")).boolean(registrado).endObject();
    }

    // The templates of one kind (1 fingerprints, 2 face) enrolled under a person: the same rows
    // that the count counts. The user of the request is the session's, whatever it says.
    void eliminaHuellas(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString empresa = empresaDeLaSesion(call, r.text(QLatin1String("Empresa")));
        const int invitador = r.integer(QLatin1String("Invitador"));
        const int empleado = invitador > 0 ? 0 : r.integer(QLatin1String("Empleado"));
        r.integer(QLatin1String("Usuario"));
        const int tipo = r.integer(QLatin1String("Tipo"));
        // The person is checked before any query, since a pair of zeros would name nobody.
        revisaPersona(call, empleado, invitador);
        if (tipo != kTipoHuellas && tipo != kTipoRostro) {
            throw Error(
                QStringLiteral("%1: el tipo de plantilla %2 no es válido").arg(call.operationName).arg(tipo));
        }
        const QSqlDatabase db = m_storage.empresa(empresa);
        if (invitador > 0) {
            // The identifier in INVITA, and not the one in EMP_BIO, decides below whether the
            // inviter still has an identity to protect.
            const std::optional<int> fila = identificadorDeFila(db, invitador);
            revisaEscritura(call, empresa, fila.has_value());
            // Whether there is a template of this kind to delete; with none, the additional bits
            // are not asked for. If inviter 7 holds identifier 40 and has fingerprints, one of the
            // two bits is needed; once his identifier is 0, the rights of revisaEscritura are
            // enough.
            const bool hay = sqlScalar(db,
                                       QStringLiteral("SELECT 1 FROM HUELLAGTI WHERE CB_CODIGO = 0 AND "
                                                      "IV_CODIGO = ? AND US_CODIGO = 0 AND HU_TIPO = ?"),
                                       {invitador, tipo})
                                 .isValid();
            // A new identity takes the inviter's fingerprints with it, so the identity's bit covers
            // them as well as the deletion's own.
            if (hay && fila.value_or(0) != 0 &&
                !derechoInvitador(call, empresa, kBitInvitadorBorrarHuellas) &&
                !derechoInvitador(call, empresa, kBitInvitadorBiometrico)) {
                throw sinDerecho(call);
            }
        } else if (!m_rights.tieneDerecho(call.session->grupo, empresa, BiometricosHandlers::kDerechoGafete,
                                          DerechoModifica)) {
            // An employee's templates come under the badge page's right to modify, the same that
            // insertaHuella asks for.
            throw sinDerecho(call);
        }
        sqlExec(db,
                QStringLiteral("DELETE FROM HUELLAGTI WHERE CB_CODIGO = ? AND IV_CODIGO = ? AND "
                               "US_CODIGO = 0 AND HU_TIPO = ?"),
                {empleado, invitador, tipo});
        out.beginObject().endObject();
    }

    // A template enrolled on a computer, as the reader's library wrote it (Base64 without padding),
    // for an employee or an inviter; the same person's template of the same finger is replaced.
    void insertaHuella(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = parametrosDe(r);
        // The values come in a parameter list here; a missing one reads as empty text or 0 and is
        // then refused by the checks that follow.
        const QString empresa = empresaDeLaSesion(call, texto(p, "Empresa"));
        const int invitador = entero(p, "Invitador");
        const int empleado = invitador > 0 ? 0 : entero(p, "Empleado");
        const int dedo = entero(p, "Dedo");
        revisaPersona(call, empleado, invitador);
        if (dedo < 1 || dedo > kUltimoIndice) {
            throw Error(QStringLiteral("%1: el dedo %2 no es válido").arg(call.operationName).arg(dedo));
        }
        // Decoded before the database is opened, so a text that cannot be read leaves the person's
        // earlier template in place.
        const std::optional<QByteArray> plantilla = decodificaPlantillaHuella(texto(p, "Huella"));
        if (!plantilla) {
            throw Error(QStringLiteral("La huella no es un texto Base64 válido; no se grabó"));
        }
        const QSqlDatabase db = m_storage.empresa(empresa);
        if (invitador > 0) {
            revisaEscritura(call, empresa, identificadorDeFila(db, invitador).has_value());
        } else if (!m_rights.tieneDerecho(call.session->grupo, empresa, BiometricosHandlers::kDerechoGafete,
                                          DerechoModifica)) {
            throw sinDerecho(call);
        }
        // The kind follows from the index and is not taken from the request: finger 3 is stored as
        // kind 1, index 11 as kind 2. eliminaHuellas and obtieneTemplates select by that kind.
        const int tipo = dedo == kIndiceRostro ? kTipoRostro : kTipoHuellas;
        SqlTransaction transaction(db);
        // Only the template of this same index goes; the person's other fingers and the face stay.
        // It shares a transaction with the insert, so a failed insert does not cost the old
        // template.
        sqlExec(db,
                QStringLiteral(
                    "DELETE FROM HUELLAGTI WHERE CB_CODIGO = ? AND IV_CODIGO = ? AND US_CODIGO = 0 AND "
                    "HU_INDICE = ?"),
                {empleado, invitador, dedo});
        // The next folio is one above the highest in the table; an empty table gives 1.
        const int folio =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(HU_FOLIO), 0) + 1 FROM HUELLAGTI")).toInt();
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO HUELLAGTI (HU_FOLIO, CB_CODIGO, IV_CODIGO, US_CODIGO, HU_TIPO, HU_INDICE, "
                    "HU_HUELLA) VALUES (?, ?, ?, 0, ?, ?, ?)"),
                {folio, empleado, invitador, tipo, dedo, *plantilla});
        transaction.commit();
        out.beginObject().endObject();
    }

    // The badge number proposed for an employee of the session's company: the largest badge of
    // digits alone among its employees, plus one; what the employee holds now is not looked at.
    void getNuevoGafete(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("iEmpleado"));
        r.text(QLatin1String("sGafete"));
        // The record comes under a name of its own.
        const QString empresa = Router::empresaDeRegistro(r.variant(QLatin1String("oEmpresa")), *call.session,
                                                          m_rights, call.operationName);
        if (!m_rights.tieneDerecho(call.session->grupo, empresa, BiometricosHandlers::kDerechoGafete,
                                   DerechoModifica)) {
            throw sinDerecho(call);
        }
        const QSqlDatabase db = m_storage.empresa(empresa);
        // The employee must exist, although his own badge does not influence the number.
        if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO = ?"), {empleado})
                 .isValid()) {
            throw Error(QStringLiteral("%1: el empleado %2 no existe").arg(call.operationName).arg(empleado));
        }
        // Starting from 0, a company without numeric badges is proposed "1".
        qlonglong mayor = 0;
        QSqlQuery q =
            sqlExec(db, QStringLiteral("SELECT CB_GAFETE FROM EMPLEADO WHERE CB_GAFETE IS NOT NULL"));
        while (q.next()) {
            bool numero = false;
            const QString gafete = q.value(0).toString().trimmed();
            const qlonglong valor = gafete.toLongLong(&numero);
            // toLongLong accepts a sign, so signed texts are dropped here to keep to digits alone.
            // From "0099", "A12", "+500" and "105" only 99 and 105 count, and the answer is "106".
            // A number too large for the type fails to convert and is skipped as well.
            if (numero && !gafete.startsWith(QLatin1Char('-')) && !gafete.startsWith(QLatin1Char('+'))) {
                mayor = std::max(mayor, valor);
            }
        }
        out.beginObject().name(QLatin1String("Result")).string(QString::number(mayor + 1)).endObject();
    }

    // The fingerprint templates of the company's registered people that the computer has not
    // reported holding.
    void obtieneTemplates(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString computadora = computadoraDe(call, parametrosDe(r));
        const QSqlDatabase db = m_storage.empresa(empresaDeLecturas(call));
        // HU_ID carries the folio, the same number that reportaHuella expects back in "HuellaId".
        DataPacketWriter writer({{QStringLiteral("HU_ID"), FieldType::Integer, 0, true},
                                 {QStringLiteral("ID_NUMERO"), FieldType::Integer},
                                 {QStringLiteral("HU_INDICE"), FieldType::Integer},
                                 {QStringLiteral("HU_HUELLA"), FieldType::Memo}},
                                {0});
        // The join leaves out people without a registration, since a template is of use only with
        // its identifier. Face templates are not sent. If folios 4, 9 and 12 qualify and the
        // computer has reported 4, it receives 9 and 12, in that order.
        QSqlQuery q = sqlExec(
            db,
            QStringLiteral("SELECT H.HU_FOLIO, E.ID_NUMERO, H.HU_INDICE, H.HU_HUELLA FROM HUELLAGTI H "
                           "JOIN EMP_BIO E ON E.CB_CODIGO = H.CB_CODIGO AND E.IV_CODIGO = "
                           "H.IV_CODIGO WHERE H.US_CODIGO = 0 AND H.HU_TIPO = ? AND NOT EXISTS "
                           "(SELECT 1 FROM HUELLA_COMPU C WHERE C.HC_COMPUTA = ? AND C.HU_FOLIO = "
                           "H.HU_FOLIO) ORDER BY H.HU_FOLIO"),
            {kTipoHuellas, computadora});
        while (q.next()) {
            // The template is stored as bytes and travels as text, the reverse of the decoding in
            // insertaHuella.
            writer.addRow(
                {q.value(0), q.value(1), q.value(2), codificaPlantillaHuella(q.value(3).toByteArray())});
        }
        DeltaRequest::writePacket(out, writer.packet());
    }

    // What a computer holds: with "HuellaId" (folios joined by commas) it holds those as well;
    // without, none.
    void reportaHuella(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const VelaParams p = parametrosDe(r);
        const QString computadora = computadoraDe(call, p);
        const QSqlDatabase db = m_storage.empresa(empresaDeLecturas(call));
        SqlTransaction transaction(db);
        // An absent parameter and an empty one differ: absent, the computer's whole list is
        // deleted and it will be sent everything again; present but empty, the loop finds no folio
        // and the list stays as it was.
        if (p.indexOf(QStringLiteral("HuellaId")) < 0) {
            sqlExec(db, QStringLiteral("DELETE FROM HUELLA_COMPU WHERE HC_COMPUTA = ?"), {computadora});
        } else {
            // Spaces and empty parts are tolerated: "4, 9,,12" reads as 4, 9 and 12.
            for (const QString &parte : texto(p, "HuellaId").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int folio = parte.trimmed().toInt(&ok);
                // The error leaves before the commit, so a list with one bad folio records none of
                // its folios.
                if (!ok) {
                    throw Error(QStringLiteral("%1: %2 no es un folio de huella")
                                    .arg(call.operationName, parte.left(20)));
                }
                // Selecting from HUELLAGTI makes an unknown folio insert nothing, and the NOT
                // EXISTS keeps a repeated one from violating the key. If only 4 and 9 are stored,
                // "4,4,15" adds a single row.
                sqlExec(db,
                        QStringLiteral(
                            "INSERT INTO HUELLA_COMPU (HC_COMPUTA, HU_FOLIO) SELECT ?, HU_FOLIO FROM "
                            "HUELLAGTI H WHERE HU_FOLIO = ? AND NOT EXISTS (SELECT 1 FROM HUELLA_COMPU C "
                            "WHERE C.HC_COMPUTA = ? AND C.HU_FOLIO = H.HU_FOLIO)"),
                        {computadora, folio, computadora});
            }
        }
        transaction.commit();
        oleVariantToJson(out, OleVariant::null());
    }

    // The fingerprints stored under a person: an inviter (Tipo, his code) or, with Tipo 0, an
    // employee. The company is the one of the request's record, checked by the router.
    void cantidadHuellaRegistrada(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int invitador = r.integer(QLatin1String("Tipo"));
        const int empleado = invitador > 0 ? 0 : r.integer(QLatin1String("Empleado"));
        r.integer(QLatin1String("Biometrico"));
        revisaPersona(call, empleado, invitador);
        // The router fills this company because operacionesSistema marks the operation's row for
        // it; without that mark it would be empty and every count refused.
        if (call.empresa.isEmpty()) {
            throw Error(QStringLiteral("%1: la sesión no tiene empresa").arg(call.operationName));
        }
        // The right to consult depends on the person: the inviters' for an inviter, the badge
        // page's for an employee.
        if (invitador > 0 ? !derechoInvitador(call, call.empresa, DerechoConsulta)
                          : !m_rights.tieneDerecho(call.session->grupo, call.empresa,
                                                   BiometricosHandlers::kDerechoGafete, DerechoConsulta)) {
            throw sinDerecho(call);
        }
        // There is no condition on HU_TIPO, so a face counts too: two fingers and a face give 3.
        const int cantidad =
            sqlScalar(m_storage.empresa(call.empresa),
                      QStringLiteral("SELECT COUNT(*) FROM HUELLAGTI WHERE CB_CODIGO = ? AND "
                                     "IV_CODIGO = ? AND US_CODIGO = 0"),
                      {empleado, invitador})
                .toInt();
        out.beginObject().name(QLatin1String("Result")).number(cantidad).endObject();
    }

    // Whether an employee of the session's company has a facial template; the member "Empresa"
    // carries the employee's biometric number (in decimal), which must be his.
    void existeHuellaRegistrada(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const int empleado = r.integer(QLatin1String("Empleado"));
        bool numeroBien = false;
        const int numero = r.text(QLatin1String("Empresa")).trimmed().toInt(&numeroBien);
        revisaPersona(call, empleado, 0);
        const QString empresa = call.session ? call.session->empresa : QString();
        if (empresa.isEmpty()) {
            throw Error(QStringLiteral("%1: la sesión no tiene empresa").arg(call.operationName));
        }
        // A text that is not a number, or a negative one, is an error; 0 passes and is answered
        // with false below, without a query.
        if (!numeroBien || numero < 0) {
            throw Error(QStringLiteral("%1: el número biométrico no es válido").arg(call.operationName));
        }
        if (!m_rights.tieneDerecho(call.session->grupo, empresa, BiometricosHandlers::kDerechoGafete,
                                   DerechoConsulta)) {
            throw sinDerecho(call);
        }
        // The number must match the employee's registration. If employee 12 is registered as 40, a
        // request with 41 gets false even though his face is stored.
        const bool tiene =
            numero > 0 &&
            sqlScalar(m_storage.empresa(empresa),
                      QStringLiteral(
                          "SELECT COUNT(*) FROM HUELLAGTI H JOIN EMP_BIO B ON B.CB_CODIGO = H.CB_CODIGO AND "
                          "B.IV_CODIGO = 0 WHERE H.CB_CODIGO = ? AND H.IV_CODIGO = 0 AND H.US_CODIGO = 0 "
                          "AND H.HU_INDICE = ? AND B.ID_NUMERO = ?"),
                      {empleado, kIndiceRostro, numero})
                    .toInt() > 0;
        out.beginObject().name(QLatin1String("Result")).boolean(tiene).endObject();
    }

    // The terminal groups of the session's company, which the request names by its code (a text,
    // or a variant holding the code or the company record).
    void consultaListaGrupos(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QLatin1String nombre("Empresa");
        QString codigo;
        // The company can come in three shapes: plain text, a variant with the whole record, which
        // the router resolves, or a variant with just the code. All end as a code that
        // empresaDeLaSesion compares with the session's.
        if (call.request.value(nombre).isString()) {
            codigo = r.text(nombre);
        } else if (const OleVariant v = r.variant(nombre); v.isArray()) {
            // Without a session the code stays empty and empresaDeLaSesion refuses it, so the
            // session is not dereferenced.
            codigo = call.session ? Router::empresaDeRegistro(v, *call.session, m_rights, call.operationName)
                                  : QString();
        } else {
            codigo = v.toString();
        }
        const QString empresa = empresaDeLaSesion(call, codigo);
        DeltaRequest::writePacket(
            out,
            DataSetOperations::readTable(
                m_storage.empresa(empresa),
                tablaDeEmpresa(BiometricosHandlers::catalogo().table(QStringLiteral("GRUPOTERM")), empresa)));
    }

private:
    // Kinds as stored in HU_TIPO and as eliminaHuellas receives them in "Tipo".
    static constexpr int kTipoHuellas = 1;
    static constexpr int kTipoRostro = 2;
    // Fingers 1 to 10; 11 the face.
    static constexpr int kIndiceRostro = 11;
    // Upper limit for "Dedo" in insertaHuella; it equals the face's index, so 1 to 11 are
    // accepted.
    static constexpr int kUltimoIndice = 11;

    static VelaParams parametrosDe(const RequestReader &r)
    {
        VelaParams p;
        // Anything that is not an array gives an empty list and no error; the required values are
        // then found missing by the callers' checks.
        if (const OleVariant v = r.variant(QLatin1String("Parametros")); v.isArray()) {
            p.setVarValues(v);
        }
        return p;
    }
    static QString texto(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        return i < 0 ? QString() : p.at(i).value.toString();
    }
    static int entero(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        // Absent and null both read as 0, which revisaPersona and the check of the finger treat as
        // not given.
        return i < 0 || p.at(i).value.isNull() ? 0 : p.at(i).value.toInt();
    }
    static QString computadoraDe(const OperationCall &call, const VelaParams &p)
    {
        const QString computadora = texto(p, "ComputerName").trimmed();
        // 60 is the width of HC_COMPUTA; a longer name could not be stored whole and later
        // matched.
        if (computadora.isEmpty() || computadora.size() > 60) {
            throw Error(QStringLiteral("%1: falta el nombre de la computadora").arg(call.operationName));
        }
        return computadora;
    }
    // The session's company, for the enrolment's reads: the badge page's or the inviters' right to
    // consult.
    QString empresaDeLecturas(const OperationCall &call)
    {
        const QString empresa = call.session ? call.session->empresa : QString();
        if (empresa.isEmpty()) {
            throw Error(QStringLiteral("%1: la sesión no tiene empresa").arg(call.operationName));
        }
        // Either right is enough, because the same templates serve the enrolment of employees and
        // of inviters.
        if (!m_rights.tieneDerecho(call.session->grupo, empresa, BiometricosHandlers::kDerechoGafete,
                                   DerechoConsulta) &&
            !derechoInvitador(call, empresa, DerechoConsulta)) {
            throw sinDerecho(call);
        }
        return empresa;
    }

    int siguiente(const QString &empresa) const
    {
        const QSqlDatabase db = m_storage.empresa(empresa);
        // Without the sequence row this reads as 0 and the table's maximum alone decides.
        const int ultimo =
            sqlScalar(db, QStringLiteral("SELECT BS_ULTIMO FROM BIO_SECUENCIA WHERE BS_CODIGO = 1")).toInt();
        const int mayor =
            sqlScalar(db, QStringLiteral("SELECT COALESCE(MAX(ID_NUMERO), 0) FROM EMP_BIO")).toInt();
        // The larger of the two counts: a mark of 50 with a highest registration of 48 gives 51,
        // and a mark of 10 with 48 gives 49, so a sequence that lags behind does not propose a
        // number in use.
        return std::max(ultimo, mayor) + 1;
    }

    // The company of a request that names it by its code: only the session's own.
    static QString empresaDeLaSesion(const OperationCall &call, const QString &codigo)
    {
        const QString empresa = call.session ? call.session->empresa : QString();
        // The empty company is refused before comparing, since otherwise an empty code would match
        // a session without a company. Case and outer spaces in the request do not matter.
        if (empresa.isEmpty() || codigo.trimmed().compare(empresa, Qt::CaseInsensitive) != 0) {
            throw Error(
                QStringLiteral("%1: la empresa %2 no es la de la sesión").arg(call.operationName, codigo));
        }
        return empresa;
    }

    static void revisaPersona(const OperationCall &call, int empleado, int invitador)
    {
        // Zero means that the person is not of that kind, so one of the two must be positive.
        // Callers set the employee to 0 when there is an inviter; a negative inviter is refused
        // even beside a valid employee.
        if (empleado < 0 || invitador < 0 || (empleado == 0 && invitador == 0)) {
            throw Error(QStringLiteral("%1: falta el empleado o el invitador").arg(call.operationName));
        }
    }

    // The biometric identifier that the inviter's row holds (0: none); nothing for a deleted one.
    static std::optional<int> identificadorDeFila(const QSqlDatabase &db, int invitador)
    {
        // COALESCE turns a null identifier into 0, so an invalid result can only mean that the row
        // does not exist. Callers depend on telling 0 from no row.
        const QVariant id = sqlScalar(
            db, QStringLiteral("SELECT COALESCE(IV_ID_BIO, 0) FROM INVITA WHERE IV_CODIGO = ?"), {invitador});
        return id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt;
    }

    bool derechoInvitador(const OperationCall &call, const QString &empresa, int bits)
    {
        // Needs a session, which callers make sure of by resolving the company first.
        return m_rights.tieneDerecho(call.session->grupo, empresa, BiometricosHandlers::kDerechoInvitadores,
                                     bits);
    }

    // An inviter's registration and fingerprints are written under the inviters' right to add or
    // to modify; a deleted inviter's are only cleaned up, which its deletion's right also allows.
    void revisaEscritura(const OperationCall &call, const QString &empresa, bool existe)
    {
        // With the inviter still there, the right to add or to modify is required; with his row
        // gone, the right to delete also serves. A group that may only delete can thus remove what
        // a deleted inviter left, but not touch a living one's registration.
        if (!derechoInvitador(call, empresa, DerechoAlta) &&
            !derechoInvitador(call, empresa, DerechoModifica) &&
            (existe || !derechoInvitador(call, empresa, DerechoBaja))) {
            throw sinDerecho(call);
        }
    }

    static Error sinDerecho(const OperationCall &call) { return Error(textoSinDerecho()); }

    ServerStorage &m_storage;
    RightsTable &m_rights;
};

} // namespace

const TableCatalog &BiometricosHandlers::catalogo()
{
    // Built at the first call and kept for the whole process, so the reference returned stays
    // valid; the language makes this initialization happen once even among threads.
    static const TableCatalog catalog = biometricosCreaCatalogo();
    return catalog;
}

QString BiometricosHandlers::idBioDeOtraPersona(const QSqlDatabase &db, int empleado, int idBio)
{
    // 0 stands for no identifier, which many people can have at once.
    if (idBio == 0) {
        return {};
    }
    // Registrations of other employees and of inviters count. For employee 12 and number 40, the
    // row (12, 0) is his own and is passed over, while (0, 7) is a conflict.
    const bool registrado =
        sqlScalar(
            db,
            QStringLiteral(
                "SELECT COUNT(*) FROM EMP_BIO WHERE ID_NUMERO = ? AND (CB_CODIGO <> ? OR IV_CODIGO <> 0)"),
            {idBio, empleado})
            .toInt() > 0;
    // The employee's record keeps the number as well and may hold one without a row in EMP_BIO, so
    // both places are searched.
    const bool enOtro =
        sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_ID_BIO = ? AND CB_CODIGO <> ?"),
                  {idBio, empleado})
            .toInt() > 0;
    // The conflict is returned as a text and not thrown, which leaves the caller to decide; an
    // empty text means that the number is free for this employee.
    return registrado || enOtro
               ? QString::fromUtf8("El identificador biométrico %1 ya lo tiene otra persona").arg(idBio)
               : QString();
}

std::vector<OperationRow> BiometricosHandlers::operacionesSistema(ServerStorage &storage, RightsTable &rights)
{
    using S = BiometricosServicio;
    // ActualizaIdBio and EliminaHuellas check the session's company and, for an inviter, the
    // inviters' right with its biometric bits.
    std::vector<OperationRow> filas = filasConSesion(
        std::make_shared<S>(storage, rights), {{"ObtenIdBioMaximo", &S::obtenIdBioMaximo},
                                               {"ActualizaIdBio", &S::actualizaIdBio},
                                               {"EliminaHuellas", &S::eliminaHuellas},
                                               {"CantidadHuellaRegistrada", &S::cantidadHuellaRegistrada},
                                               {"ExisteHuellaRegistrada", &S::existeHuellaRegistrada},
                                               {"InsertaHuella", &S::insertaHuella},
                                               {"ObtieneTemplates", &S::obtieneTemplates},
                                               {"ReportaHuella", &S::reportaHuella},
                                               {"GetNuevoGafete", &S::getNuevoGafete},
                                               {"ConsultaListaGrupos", &S::consultaListaGrupos}});
    // The count's request carries the company record.
    for (OperationRow &fila : filas) {
        // Marked for this operation alone: the others take the company from the session or resolve
        // the record themselves, as getNuevoGafete does with "oEmpresa".
        fila.empresa = fila.operation == QLatin1String("CantidadHuellaRegistrada");
    }
    return filas;
}

} // namespace cardo
