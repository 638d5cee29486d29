/*
 * Turns the text of a database error into a Spanish message, shows it in one error box and returns
 * the action for the refused row. Classification rests on fixed phrases sought in the message
 * without regard to case, so a server that words its errors differently falls through to its own
 * text. The handlers share a caption builder, a context suffix and a default action, and differ in
 * which phrases they test and what they say instead. The loan question is the exception: there the
 * user's answer picks the action.
 */
#include "foundation/reconcile_messages.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/listas_fijas.h"

#include <cstring>

namespace cardo {

namespace {

// Built on the first call and then shared, so the returned reference stays valid between calls.
const QString &rcmCodigoYaExiste()
{
    static const QString text = QString::fromUtf8("¡ Código Ya Existe !");
    return text;
}

const QString &rcmSaltoLinea()
{
    static const QString text = QStringLiteral("\r\n");
    return text;
}

// Each search phrase must be given in upper case, because only mensaje is folded: "Violation of
// primary key" matches "VIOLATION OF PRIMARY", while a lower-case texto would never match an ASCII
// message.
bool rcmContiene(const QString &mensaje, const char *texto)
{
    // texto is upper-case ASCII: a message of ASCII alone is compared in place, letter by letter;
    // any other goes through its upper-case copy, as Unicode's case rules say.
    const QChar *d = mensaje.constData();
    const qsizetype m = mensaje.size();
    const auto n = qsizetype(std::strlen(texto));
    for (qsizetype i = 0; i < m; ++i) {
        if (d[i].unicode() > 0x7F) {
            // One non-ASCII character sends the whole message here, since Unicode upper-casing can
            // change the length ("ß" becomes "SS") and positions would no longer line up.
            return mensaje.toUpper().contains(QLatin1String(texto));
        }
    }
    // The sizes are signed, so a texto longer than the message simply gives no pass and the answer
    // is false.
    for (qsizetype i = 0; i + n <= m; ++i) {
        qsizetype k = 0;
        for (; k < n; ++k) {
            char16_t c = d[i + k].unicode();
            if (c >= u'a' && c <= u'z') {
                c = char16_t(c - (u'a' - u'A'));
            }
            if (c != char16_t(static_cast<unsigned char>(texto[k]))) {
                break;
            }
        }
        if (k == n) {
            return true;
        }
    }
    return false;
}

// The enum's numeric value is the index into the lfUpdateKind list, so the two must keep the same
// order.
QString rcmCaption(UpdateKind updateKind)
{
    return QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(updateKind));
}

// The message of a refused row, with its context on the next line.
QString rcmConContexto(const QString &mensaje, const ReconcileError &error)
{
    if (error.context.isEmpty()) {
        return mensaje;
    }
    return mensaje + rcmSaltoLinea() + error.context;
}

// Only the primary-key text is replaced; the context still follows it, unlike in
// mensajeErrorReconcilia, which drops the context for that case.
QString rcmMensajeGeneral(const ReconcileError &error)
{
    return rcmConContexto(esErrorLlavePrimaria(error.message) ? rcmCodigoYaExiste() : error.message, error);
}

ReconcileAction rcmAccion(UpdateKind updateKind)
{
    return updateKind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
}

// The server's own message is left out here: mensaje takes its place and only the error's context
// is appended.
QString rcmMensajePrestamo(const ReconcileError &error, const QString &mensaje)
{
    return rcmConContexto(QString::fromUtf8("El Préstamo no cumple con los siguientes requisitos: ") +
                              rcmSaltoLinea() + mensaje,
                          error);
}

} // namespace

bool esErrorLlavePrimaria(const QString &mensaje)
{
    return rcmContiene(mensaje, "VIOLATION OF PRIMARY");
}

bool esErrorLlaveForanea(const QString &mensaje)
{
    return rcmContiene(mensaje, "CONFLICTED WITH THE REFERENCE CONSTRAINT") ||
           rcmContiene(mensaje, "VIOLATION OF FOREIGN KEY") || rcmContiene(mensaje, "FOREIGN KEY");
}

bool esErrorIndiceUnico(const QString &mensaje)
{
    return rcmContiene(mensaje, "UNIQUE INDEX");
}

bool esErrorLlaveUnica(const QString &mensaje)
{
    return rcmContiene(mensaje, "UNIQUE KEY");
}

// Both phrases include their final period, so the same words without it do not count as a key
// error.
bool esErrorLlaveBaseDatos(const DataSetError &error)
{
    const QString mensaje = error.message();
    return rcmContiene(mensaje, "LINKFIELDS TO DETAIL MUST BE UNIQUE.") ||
           rcmContiene(mensaje, "KEY VIOLATION.");
}

QString mensajeErrorBaseDatos(const DataSetError &error)
{
    return esErrorLlaveBaseDatos(error) ? rcmCodigoYaExiste() : error.message();
}

QString mensajeErrorReconcilia(const ReconcileError &error)
{
    if (esErrorLlavePrimaria(error.message)) {
        return rcmCodigoYaExiste();
    }
    if (error.context.isEmpty()) {
        return error.message;
    }
    return error.message + QStringLiteral("; ") + error.context;
}

ReconcileAction reconciliaErrorGeneral(ClientDataSet & /*dataSet*/, UpdateKind updateKind,
                                       const ReconcileError &error)
{
    dsDialogoError(rcmCaption(updateKind), rcmMensajeGeneral(error));
    return rcmAccion(updateKind);
}

// The primary-key test comes first, so a message that holds both kinds of phrase is reported as an
// existing code.
ReconcileAction reconciliaErrorTipoNomina(ClientDataSet & /*dataSet*/, UpdateKind updateKind,
                                          const ReconcileError &error)
{
    QString mensaje;
    if (esErrorLlavePrimaria(error.message)) {
        mensaje = rcmCodigoYaExiste();
    } else if (esErrorLlaveForanea(error.message)) {
        mensaje = QStringLiteral("El tipo de nómina es invalido.");
    } else {
        mensaje = error.message;
    }
    dsDialogoError(rcmCaption(updateKind), rcmConContexto(mensaje, error));
    return rcmAccion(updateKind);
}

ReconcileAction reconciliaErrorYaExiste(UpdateKind updateKind, const ReconcileError &error,
                                        const QString &yaExiste)
{
    // Either kind of key counts as a duplicate here, whereas the general handler replaces the text
    // for primary keys alone.
    const bool llave = esErrorLlavePrimaria(error.message) || esErrorLlaveUnica(error.message);
    dsDialogoError(rcmCaption(updateKind), rcmConContexto(llave ? yaExiste : error.message, error));
    return rcmAccion(updateKind);
}

ReconcileAction reconciliaErrorGrupoUsuarios(ClientDataSet &dataSet, UpdateKind updateKind,
                                             const ReconcileError &error)
{
    // A refused deletion gets the fixed text whatever the error says, and its message and context
    // are not shown. Inserts and changes take the general path.
    if (updateKind != UpdateKind::Delete) {
        return reconciliaErrorGeneral(dataSet, updateKind, error);
    }
    dsDialogoError(rcmCaption(updateKind),
                   QStringLiteral("No es posible eliminar el Grupo de usuario porque tiene usuarios o "
                                  "supervisores relacionados"));
    return rcmAccion(updateKind);
}

ReconcileAction reconciliaErrorPrestamoAviso(ClientDataSet & /*dataSet*/, UpdateKind updateKind,
                                             const ReconcileError &error, const QString &mensaje)
{
    dsDialogoError(rcmCaption(updateKind), rcmMensajePrestamo(error, mensaje));
    return rcmAccion(updateKind);
}

// The action comes from the answer alone, so a declined deletion gives Abort here and not the
// Cancel that rcmAccion would return.
ReconcileAction reconciliaErrorPrestamo(ClientDataSet & /*dataSet*/, UpdateKind updateKind,
                                        const ReconcileError &error, const QString &mensaje)
{
    const QString pregunta =
        rcmMensajePrestamo(error, mensaje) + rcmSaltoLinea() + QString::fromUtf8("¿ Desea grabarlo ?");
    return dsDialogoAdvertenciaConfirma(rcmCaption(updateKind), pregunta) ? ReconcileAction::Correct
                                                                          : ReconcileAction::Abort;
}

} // namespace cardo
