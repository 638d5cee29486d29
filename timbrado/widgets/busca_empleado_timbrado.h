#pragma once

#include "foundation/ole_variant.h"
#include "ui/search/busca_empleado.h"

#include <QString>

namespace cardo {

class BaseCliente;
class ClientDataSet;
class DmTimbrado;
class VelaClientDataSet;

// The stamping screens' employee searches, each a form of the general search. The two stamping
// ones search through the stamping module, which also answers employees transferred to other
// companies (hidden until "Mostrar Ba&jas y Transferidos:" is checked, then grey; terminated ones
// red); the third searches through the session.

// Free text only, at most 20 characters, with an "&Aceptar" button.
VarianteBuscaEmpleado varianteBuscaEmpleadoTimbrado(DmTimbrado &dm);
// Free text or NAME+SURNAME+SURNAME.
VarianteBuscaEmpleado varianteBuscaEmpleadoTimbradoAvanzada(DmTimbrado &dm);
// The session's search, terminated employees in red; no transferred ones.
VarianteBuscaEmpleado varianteBuscaEmpleadoAvanzada();

// Show the search modally over lookup with the company record and the caller's filter: true when
// the user chose an employee whose number is not 0, with his number (as text) and full name; both
// stay as they were otherwise.
bool buscaEmpleadoTimbradoEnDataSet(DmTimbrado &dm, const QString &filtro, QString &numero, QString &nombre,
                                    VelaClientDataSet &lookup, const OleVariant &empresa);
bool buscaEmpleadoTimbradoAvanzadaEnDataSet(DmTimbrado &dm, const QString &filtro, QString &numero,
                                            QString &nombre, VelaClientDataSet &lookup,
                                            const OleVariant &empresa);
bool buscaEmpleadoAvanzadaEnDataSet(BaseCliente &cliente, const QString &filtro, QString &numero,
                                    QString &nombre, ClientDataSet &lookup, const OleVariant &empresa);

// The stamping wizard's employee list: with global 275 (transferred employees considered) the
// stamping search by name over the stamping module's lookup, else the session's over its own.
inline constexpr int kGlobalConsiderarTransferidos = 275;
bool buscaEmpleadoListaTimbrado(DmTimbrado &dm, BaseCliente &cliente, const QString &filtro, QString &numero,
                                QString &nombre);

} // namespace cardo
