/*
 * Checks, saves and fetches users' email addresses through the server, packing each request as
 * named parameters and reading the reply by name. A check first compares the row with its old
 * values, so a row with the same address and employee skips the call unless it is new or a check
 * is forced. Validation shows a refusal in a dialog and returns false, while saving and fetching
 * throw the server's message.
 */
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/campos_sistema.h"
#include "sistema/dm_sistema.h"

namespace cardo {

namespace {

const QLatin1String kCorreoError("ERRROR");
const QLatin1String kCorreoMensaje("MENSAJE");

// A name that the reply lacks gives an empty variant, which the two readers below turn into false
// or empty text.
OleVariant correoRespuesta(const VelaParams &p, QLatin1String nombre)
{
    const int i = p.indexOf(nombre);
    return i < 0 ? OleVariant() : p.at(i).value;
}

bool correoMarcado(const VelaParams &p, QLatin1String nombre)
{
    const OleVariant v = correoRespuesta(p, nombre);
    return !v.isEmpty() && !v.isNull() && v.toBool();
}

QString correoCadena(const VelaParams &p, QLatin1String nombre)
{
    const OleVariant v = correoRespuesta(p, nombre);
    return v.isEmpty() || v.isNull() ? QString() : v.toString();
}

VelaParams correoLee(const OleVariant &respuesta)
{
    VelaParams p;
    if (!respuesta.isEmpty() && !respuesta.isNull()) {
        p.setVarValues(respuesta);
    }
    return p;
}

} // namespace

OleVariant DmSistema::buildEmpresaBidireccional(const QString &codigo)
{
    return registroDeEmpresa(m_empresasBidireccional, codigo);
}

bool DmSistema::validarEmailBidireccional(ClientDataSet &ds, const QString &titulo)
{
    QString mensaje;
    bool advertencia = false;
    const bool valido = validarEmailEmpresarialBidireccionalSupervisor(titulo, sisTexto(ds, "US_EMAIL"),
                                                                       mensaje, advertencia, ds);
    // A warning is shown here and treated as a refusal. An error has already had its dialog in the
    // method called above, so the user sees one message in either case.
    if (advertencia) {
        dsDialogoError(titulo, mensaje);
        return false;
    }
    return valido;
}

bool DmSistema::validarEmailEmpresarialBidireccionalSupervisor(const QString &titulo, const QString &email,
                                                               QString &mensaje, bool &advertencia,
                                                               ClientDataSet &ds)
{
    advertencia = false;
    const Field *correo = ds.findField(QStringLiteral("US_EMAIL"));
    const Field *empleado = ds.findField(QStringLiteral("CB_CODIGO"));
    const auto texto = [](const OleVariant &v) {
        return v.isEmpty() || v.isNull() ? QString() : v.toString();
    };
    const bool mismoCorreo = correo == nullptr || correo->oldValue() == correo->value();
    // Employee numbers are compared as text so that null and empty count as the same value. A
    // field that the row lacks counts as unchanged.
    const bool mismoEmpleado = empleado == nullptr || texto(empleado->oldValue()) == texto(empleado->value());
    // A new row is always checked.
    if (ds.state() != DataSetState::Insert && mismoCorreo && !forzarRevisionCorreo() && mismoEmpleado) {
        return true;
    }
    const QString empresa = sisTexto(ds, "CM_CODIGO").trimmed();
    VelaParams p;
    p.addInteger(QStringLiteral("US_CODIGO"), sisEntero(ds, "US_CODIGO"));
    p.addString(QStringLiteral("CB_E_INSTI"), email);
    p.addInteger(QStringLiteral("CB_CODIGO"), sisEntero(ds, "CB_CODIGO"));
    // A user with no company is checked against the open one; otherwise the record is built from
    // the user's own company code.
    p.addVariant(QStringLiteral("EMPRESA_EMPLEADO"),
                 empresa.isEmpty() ? contexto().empresa() : buildEmpresaBidireccional(empresa));
    p.addString(QStringLiteral("CM_CODIGO"), empresa);
    const VelaParams r = correoLee(
        servidorSistema().validarEmailEmpresarialBidireccional(contexto().empresa(), p.varValues()));
    mensaje = correoCadena(r, kCorreoMensaje);
    bool valido = true;
    if (correoMarcado(r, kCorreoError)) {
        valido = false;
        dsDialogoError(titulo, mensaje);
    } else {
        advertencia = correoMarcado(r, QLatin1String("ADVERTENCIA"));
    }
    // A forced check is used up once the server has answered, whatever the answer; if the call
    // throws, it stays pending for the next attempt.
    setForzarRevisionCorreo(false);
    return valido;
}

bool DmSistema::guardarEmailEmpresarialBidireccional(const QString &email)
{
    VelaLookupDataSet &usuarios = cdsUsuarios();
    const QString empresa = sisTexto(usuarios, "CM_CODIGO").trimmed();
    // A null employee number reads as 0, so a user without an employee or a company is left out
    // before the server is called.
    if (empresa.isEmpty() || sisEntero(usuarios, "CB_CODIGO") == 0) {
        return false;
    }
    return guardaCorreoEmpleado(usuarios, email, buildEmpresaBidireccional(empresa));
}

bool DmSistema::guardaCorreoEmpleado(ClientDataSet &ds, const QString &email, const OleVariant &registro)
{
    VelaParams p;
    p.addInteger(QStringLiteral("US_CODIGO"), sisEntero(ds, "US_CODIGO"));
    p.addString(QStringLiteral("CB_E_INSTI"), email);
    p.addInteger(QStringLiteral("CB_CODIGO"), sisEntero(ds, "CB_CODIGO"));
    p.addInteger(QStringLiteral("USUARIO"), contexto().usuario ? contexto().usuario() : 0);
    p.addVariant(QStringLiteral("EMPRESA_EMPLEADO"), registro);
    p.addString(QStringLiteral("CM_CODIGO"), sisTexto(ds, "CM_CODIGO").trimmed());
    const VelaParams r = correoLee(
        servidorSistema().guardarEmailEmpresarialBidireccional(contexto().empresa(), p.varValues()));
    if (correoMarcado(r, kCorreoError)) {
        throw Error(correoCadena(r, kCorreoMensaje));
    }
    return false;
}

bool DmSistema::getEmailEmpleadoColabora(ClientDataSet &ds, int empleado, bool modificarCampo)
{
    const QString empresa = sisTexto(ds, "CM_CODIGO").trimmed();
    if (empresa.isEmpty() || empleado == 0) {
        return empleado != 0;
    }
    VelaParams p;
    p.addInteger(QStringLiteral("CB_CODIGO"), empleado);
    p.addVariant(QStringLiteral("EMPRESA_EMPLEADO"), buildEmpresaPortal(empresa));
    p.addString(QStringLiteral("CM_CODIGO"), empresa);
    const VelaParams r =
        correoLee(servidorSistema().getEmailEmpleadoColabora(contexto().empresa(), p.varValues()));
    if (correoMarcado(r, kCorreoError)) {
        throw Error(correoCadena(r, kCorreoMensaje));
    }
    const QString correo = correoCadena(r, QLatin1String("EMAIL")).trimmed();
    if (modificarCampo && !correo.isEmpty()) {
        // A browsing row has to enter edit before its field is written, while a row being edited
        // or inserted keeps its state. The row is left unposted, and an empty answer leaves the
        // address it had.
        if (ds.state() == DataSetState::Browse) {
            ds.edit();
        }
        ds.field(QStringLiteral("US_EMAIL")).setAsString(correo);
        return true;
    }
    return !correo.isEmpty();
}

void DmSistema::modificarCorreoColabora(ClientDataSet &ds, int empleado, bool marcado)
{
    static_cast<void>(marcado); // the box's change asks as the employee's does
    // On an existing row, an address already there stands and the server is asked only if it is
    // blank and there is an employee. On a new row, the address found for the employee replaces
    // any already entered.
    if ((sisTexto(ds, "US_EMAIL").trimmed().isEmpty() && empleado > 0) ||
        ds.state() == DataSetState::Insert) {
        getEmailEmpleadoColabora(ds, empleado, true);
    }
}

bool DmSistema::revisaCorreoUsuario(ClientDataSet &ds)
{
    return validarEmailBidireccional(ds, QStringLiteral("Usuarios"));
}

void DmSistema::correoUsuarioGrabado(ClientDataSet &ds)
{
    // The address comes from ds, but the user, employee and company come from the current row of
    // cdsUsuarios, so both must stand on the same user.
    guardarEmailEmpresarialBidireccional(sisTexto(ds, "US_EMAIL"));
}

} // namespace cardo
