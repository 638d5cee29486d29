/*
 * Installs the data set handlers for an employee's small personal records and carries out the
 * actions that screens call on them. A fetch handler asks the server for the active employee's
 * rows, field handlers mask or translate columns, and new-record and before-post handlers fill
 * defaults and refuse incomplete rows. Images, relatives, courses and positions go to the server
 * through graba() after each post or delete, while documents wait for an explicit send. Values
 * that one handler leaves for the next, and the hooks of the screens, live in
 * EstadoRegistrosPersonales inside the module, so short-lived RegistrosPersonales objects share
 * them. The installation must run before the data sets are read or edited.
 */
#include "recursos/registros_personales.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "session/base_cliente.h"

#include <QDate>
#include <QImageReader>
#include <QScopeGuard>

#include <cmath>

namespace cardo {

namespace {

// The IM_TIPO value of the employee's photo: beforeInsert looks for a row that has it, and
// onNewRecord gives it to a new row when there was none.
const QString kRpFoto = QStringLiteral("FOTO");
const QString kRpEmpleado = QStringLiteral("CB_CODIGO");

// A column that the data set lacks reads as empty text, so the before-post checks treat a missing
// column like a blank one.
QString rpTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString();
}

// Ends in a throw, so code after a call to it does not run. Called from a beforePost handler, the
// exception leaves the post before the row is stored.
void rpFalla(ClientDataSet &ds, const char *campo, const QString &mensaje)
{
    // The focus moves first, because nothing runs after the throw; a missing field loses only the
    // focus, not the message.
    if (Field *f = ds.findField(QLatin1String(campo))) {
        f->focusControl();
    }
    throw DataSetError(mensaje);
}

// Without the context's hook the default is an empty date, not today's date.
DateTime rpFechaDefault(const DmRecursos &dm)
{
    return dm.contexto().fechaDefault ? dm.contexto().fechaDefault() : DateTime();
}

// A folio data set's highest folio, from its folio order whatever order it shows.
int rpUltimoFolio(ClientDataSet &ds, const QString &folio)
{
    // Controls stay disabled while the order and the cursor move, so that bound screens do not
    // follow the jump to the last row.
    const ClientDataSet::ControlsDisabled quieto(ds);
    ds.setIndexFieldNames(folio);
    ds.last();
    // In folio order the last row holds the maximum: folios 2, 5 and 3 give 5. An empty data set
    // gives 0, so the first folio a caller builds from it is 1.
    return ds.isEmpty() ? 0 : ds.field(folio).asInteger();
}

} // namespace

// The employee's description is ignored, since there is nobody to show it to. The result is true
// or an Error, so this source never takes the cancel path of obtenerFotografia().
bool FuenteFotografiaArchivo::captura(const QString &, QImage &foto)
{
    QImageReader lector(m_archivo);
    foto = lector.read();
    // QImageReader answers an unreadable file or format with a null image. It has to become an
    // Error here, because a null image returned with true means that the source already stored the
    // picture in the row.
    if (foto.isNull()) {
        throw Error(QStringLiteral("No se pudo leer la imagen %1: %2").arg(m_archivo, lector.errorString()));
    }
    return true;
}

// The temporary object may die at once: the handlers it installs capture the module, not the
// object. The module must therefore outlive their use.
void instalaRegistrosPersonales(DmRecursos &dm)
{
    RegistrosPersonales(dm).instala();
}

// Returns a reference to the module's own copy, so a change made through one RegistrosPersonales
// is seen by the others over the same module.
EstadoRegistrosPersonales &RegistrosPersonales::estado() const
{
    return m_dm.estado<EstadoRegistrosPersonales>();
}

bool RegistrosPersonales::hayEdicion(const QString &dataSet) const
{
    const EstadoRegistrosPersonales &e = estado();
    // With abreEdicion set and no hayEdicion hook the answer is true for any name; without
    // abreEdicion it is false whatever the other hook would say.
    return e.abreEdicion && (!e.hayEdicion || e.hayEdicion(dataSet));
}

int RegistrosPersonales::edadPariente(DateTime nacimiento, DateTime hoy)
{
    // The -1 tells a missing birth date apart from a baby of age 0; the age column shows it as
    // empty text.
    if (nacimiento.isEmpty()) {
        return -1;
    }
    const qint64 dias = nacimiento.toQDate().daysTo(hoy.toQDate());
    // Rounds down, so 365 days (0.999) give 0 and 366 days (1.002) give 1. A birth date one day
    // after today gives -0.003, which floor turns into -1; a plain cast would give 0 and show it
    // as a real age.
    return int(std::floor(double(dias) / 365.25));
}

void RegistrosPersonales::instala()
{
    // Despite its name this step also installs the fetch and save handlers of the relatives,
    // courses and positions and the fetch of the documents; the steps after it add what is
    // particular to each.
    instalaFoto();
    instalaParientes();
    instalaAntecedentes();
    instalaDocumentos();
    VelaClientDataSet &candidato = m_dm.cdsInfoCandidato();
    // The handler already there is kept and called first, since assigning a new one would
    // otherwise drop the fields it prepares. It is captured by value because this local ends with
    // the method.
    auto previo = candidato.alCrearCampos;
    candidato.alCrearCampos = [previo](VelaClientDataSet &d) {
        if (previo) {
            previo(d);
        }
        if (d.findField(QStringLiteral("SO_FEC_NAC")) != nullptr) {
            d.maskFecha(QStringLiteral("SO_FEC_NAC"));
        }
    };
}

// Sends the pending changes of one record family and reconciles the server's answer with the data
// set. The family is recognised by the address of the data set, so it must be one of the module's
// own objects and not a copy.
void RegistrosPersonales::graba(VelaClientDataSet &ds)
{
    if (ds.changeCount() <= 0) {
        return;
    }
    const APIClienteRecursos &s = m_dm.servidor();
    const OleVariant empresa = m_dm.empresa();
    int errores = ds.changeCount();
    OleVariant respuesta;
    if (&ds == &m_dm.cdsEmpFoto()) {
        respuesta = s.grabaEmpFoto(empresa, ds.deltaNull(), errores);
    } else if (&ds == &m_dm.cdsEmpParientes()) {
        respuesta = s.grabaEmpParientes(empresa, ds.deltaNull(), errores);
    } else if (&ds == &m_dm.cdsEmpAntesCur()) {
        respuesta = s.grabaEmpAntesCur(empresa, ds.deltaNull(), errores);
    } else {
        // The last branch takes whatever was not matched above, which among the installed data
        // sets is cdsEmpAntesPto. A new family that saves through graba() needs its own branch, or
        // its delta would go to the positions.
        respuesta = s.grabaEmpAntesPto(empresa, ds.deltaNull(), errores);
    }
    const bool ok = ds.reconciliar(respuesta);
    // Other data sets show the same data: the identification photo is marked as changed after a
    // clean save of the images, and the medical insurance history, whose rows refer to a relative,
    // after any save of the relatives.
    if (&ds == &m_dm.cdsEmpFoto()) {
        if (ok) {
            m_dm.cdsIdentFoto().setDataChange();
        }
    } else if (&ds == &m_dm.cdsEmpParientes()) {
        m_dm.cdsHisSGM().setDataChange();
    }
}

void RegistrosPersonales::instalaFoto()
{
    DmRecursos &dm = m_dm;
    // Gives a data set its read handler. The identifier is captured by value, because the handler
    // runs long after the loop variable is gone, and the employee is asked for at each read, so a
    // change of employee needs no new installation.
    const auto fetch = [&dm](Rds rds) {
        dm.dataSet(rds).alAdquirirDatos = [&dm, rds](VelaClientDataSet &d) {
            const APIClienteRecursos &s = dm.servidor();
            OleVariant datos;
            switch (rds) {
            case Rds::EmpFoto:
                datos = s.getEmpFoto(dm.empresa(), dm.empleado());
                break;
            case Rds::IdentFoto:
                datos = s.getIdentFoto(dm.empresa(), dm.empleado());
                break;
            case Rds::EmpParientes:
                datos = s.getEmpParientes(dm.empresa(), dm.empleado());
                break;
            case Rds::EmpAntesCur:
                datos = s.getEmpAntesCur(dm.empresa(), dm.empleado());
                break;
            case Rds::EmpAntesPto:
                datos = s.getEmpAntesPto(dm.empresa(), dm.empleado());
                break;
            case Rds::Documento:
                datos = s.getDocumentos(dm.empresa(), dm.empleado());
                break;
            case Rds::GetEmpleadosImagenes:
                datos = s.getEmpleadosImagenes(dm.empresa());
                break;
            // An identifier without a server call leaves the data set as it is, without reaching
            // setData().
            default:
                return;
            }
            d.setData(datos.toByteArray());
            // The server judges a second document of one type, with its own message.
            if (rds == Rds::Documento) {
                d.setUniqueKeyFields(QString());
            }
        };
    };
    for (const Rds rds : {Rds::EmpFoto, Rds::IdentFoto, Rds::EmpParientes, Rds::EmpAntesCur, Rds::EmpAntesPto,
                          Rds::Documento, Rds::GetEmpleadosImagenes}) {
        fetch(rds);
    }
    for (const Rds rds : {Rds::EmpFoto, Rds::EmpParientes, Rds::EmpAntesCur, Rds::EmpAntesPto}) {
        VelaClientDataSet &ds = dm.dataSet(rds);
        // A posted row is saved at once, so there is no separate send for these four. The cast
        // holds because the handler is installed only on VelaClientDataSet objects.
        ds.events().afterPost = [&dm](ClientDataSet &d) {
            RegistrosPersonales(dm).graba(static_cast<VelaClientDataSet &>(d));
        };
        ds.events().afterDelete = ds.events().afterPost;
        // The relatives get their own edit handler in instalaParientes(), which also switches the
        // employee lookup around the dialog.
        if (rds != Rds::EmpParientes) {
            ds.alModificar = [&dm](VelaClientDataSet &d) {
                if (dm.estado<EstadoRegistrosPersonales>().abreEdicion) {
                    dm.estado<EstadoRegistrosPersonales>().abreEdicion(d.name());
                }
            };
        }
    }
    VelaClientDataSet &foto = dm.cdsEmpFoto();
    // The search runs before the insert, while the cursor can still move without touching a new
    // row; onNewRecord then reads the result from the state.
    foto.events().beforeInsert = [&dm](ClientDataSet &d) {
        dm.estado<EstadoRegistrosPersonales>().tieneFoto =
            !d.isEmpty() && d.locate(QStringLiteral("IM_TIPO"), OleVariant(kRpFoto));
    };
    foto.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(kRpEmpleado).setAsInteger(dm.empleado());
        if (Field *tipo = d.findField(QStringLiteral("IM_TIPO"))) {
            // The first photo row gets the type FOTO; when one exists the type starts empty, so a
            // further image does not begin as a second photo.
            tipo->setAsString(dm.estado<EstadoRegistrosPersonales>().tieneFoto ? QString() : kRpFoto);
        }
    };
}

// Edits the current image row, or appends one when there is none or the data set is closed, then
// asks the source for the picture. Posting triggers afterPost and so sends the image to the server
// through graba().
void RegistrosPersonales::obtenerFotografia()
{
    VelaClientDataSet &foto = m_dm.cdsEmpFoto();
    const bool modificar = foto.isActive() && !foto.isEmpty();
    const auto &c = m_dm.contexto();
    // Without a tieneDerecho hook the right counts as refused. The bit depends on what would
    // happen: modify for an existing row, add for a new one.
    if (!(c.tieneDerecho && c.tieneDerecho(kDerechoImagenes, modificar ? kBitModificar : kBitAgregar))) {
        dsDialogoInformacion(QStringLiteral("Capturar Imagen"),
                             QStringLiteral("No Tiene Permiso Para %1 Registros")
                                 .arg(modificar ? QStringLiteral("Modificar") : QStringLiteral("Agregar")));
        return;
    }
    // The shared pointer is copied, so the source stays alive during the capture even if the hook
    // is replaced meanwhile.
    const std::shared_ptr<FuenteFotografia> fuente = estado().fuenteFotografia;
    if (!fuente) {
        throw Error(QString::fromUtf8("No hay un dispositivo de video para capturar la imagen"));
    }
    // The row is put in edit or insert state before the capture, because a source may write into
    // it directly. Each way out of the block must then post or cancel, or the row would stay open.
    try {
        if (modificar) {
            foto.edit();
        } else {
            foto.append();
        }
        QImage imagen;
        if (fuente->captura(c.empleadoDescripcion ? c.empleadoDescripcion() : QString(), imagen)) {
            // A source that stored the picture into the row itself gives none.
            if (!imagen.isNull()) {
                QString mensaje;
                // The photo is resized unless the global setting says to keep its size; with no
                // hook to read the setting it is resized.
                if (!(c.globalBooleano && c.globalBooleano(kGlobalConservaTamanoFoto))) {
                    ajustaTamanoFoto(imagen, mensaje);
                }
                foto.field(QStringLiteral("IM_BLOB")).setAsBytes(guardaFotoEnCampo(imagen));
            }
            foto.post();
        } else {
            foto.cancel();
        }
    } catch (...) {
        // A failure of the device, the encoding or the post drops the pending row before the error
        // goes on to the caller.
        foto.cancel();
        throw;
    }
}

void RegistrosPersonales::instalaParientes()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &parientes = dm.cdsEmpParientes();
    parientes.alCrearCampos = [&dm](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("PA_RELACIO"), ListasFijas::lfTipoPariente);
        d.maskTasa(QStringLiteral("PA_PORCENT"));
        if (Field *f = d.findField(QStringLiteral("PA_FEC_NAC"))) {
            // The birth date column shows the relative's age in its place; the stored value
            // remains the date. A missing date or one in the future shows as empty.
            f->events().onGetText = [&dm](const Field &campo, bool) {
                const EstadoRegistrosPersonales &e = dm.estado<EstadoRegistrosPersonales>();
                const DateTime hoy = e.hoy ? e.hoy() : DateTime::fromQDate(QDate::currentDate());
                const int edad = edadPariente(campo.isNull() ? DateTime() : campo.asDateTime(), hoy);
                return edad < 0 ? QString() : QString::number(edad);
            };
        }
        // A change in any of the three name parts rebuilds PA_NOMBRE in full, so the joined name
        // follows its parts. The separators are fixed: ANA, RUIZ and LEON give ANA RUIZ LEON.
        for (const char *campo : {"PA_NOMBRES", "PA_APE_PAT", "PA_APE_MAT"}) {
            if (Field *f = d.findField(QLatin1String(campo))) {
                f->events().onChange = [](Field &c) {
                    ClientDataSet &ds = c.dataSet();
                    ds.field(QStringLiteral("PA_NOMBRE"))
                        .setAsString(rpTexto(ds, "PA_NOMBRES") + QLatin1Char(' ') +
                                     rpTexto(ds, "PA_APE_PAT") + QLatin1Char(' ') +
                                     rpTexto(ds, "PA_APE_MAT"));
                };
            }
        }
    };
    // The relation is index 0 of the list of relatives, and the row starts as no beneficiary with
    // 0 percent, a pair that the before-post check accepts.
    parientes.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(kRpEmpleado).setAsInteger(dm.empleado());
        d.field(QStringLiteral("PA_RELACIO")).setAsInteger(0);
        d.field(QStringLiteral("PA_FOLIO")).setAsInteger(1);
        d.field(QStringLiteral("PA_SEXO")).setAsString(QStringLiteral("M"));
        d.field(QStringLiteral("PA_FEC_NAC")).setAsDateTime(rpFechaDefault(dm));
        d.field(QStringLiteral("PA_BENEFIC")).setAsString(QStringLiteral("N"));
        d.field(QStringLiteral("PA_PORCENT")).setAsFloat(0);
    };
    // Checks the name from its last part back: a maternal surname needs both other parts, and a
    // paternal surname and the given names need each other. Given names plus a paternal surname
    // are enough. Blanks count as empty.
    parientes.events().beforePost = [](ClientDataSet &d) {
        const bool nombres = !rpTexto(d, "PA_NOMBRES").trimmed().isEmpty();
        const bool paterno = !rpTexto(d, "PA_APE_PAT").trimmed().isEmpty();
        const bool materno = !rpTexto(d, "PA_APE_MAT").trimmed().isEmpty();
        if (materno && (!paterno || !nombres)) {
            rpFalla(d, "PA_NOMBRES", QStringLiteral("Capturar Datos Completos del Pariente"));
        }
        if (paterno && !nombres) {
            rpFalla(d, "PA_NOMBRES", QStringLiteral("Capturar Nombres del Pariente"));
        }
        if (nombres && !paterno) {
            rpFalla(d, "PA_APE_PAT", QStringLiteral("Capturar Apellido Paterno del Pariente"));
        }
        // A beneficiary needs a percentage above 0. The comparison looks at one row; the sum over
        // the relatives is not checked here.
        if (rpTexto(d, "PA_BENEFIC") == QLatin1String("S") &&
            d.field(QStringLiteral("PA_PORCENT")).asFloat() <= 0) {
            rpFalla(d, "PA_PORCENT",
                    QStringLiteral("Se debe capturar porcentaje de beneficio correspondiente al pariente"));
        }
    };
    parientes.alModificar = [&dm](VelaClientDataSet &d) {
        const auto &c = dm.contexto();
        if (c.setLookupEmpleado) {
            c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpMedicos));
        }
        // The guard restores the employee lookup when the handler ends, also when the dialog
        // throws; otherwise the medical lookup would stay in force for other screens.
        const auto reset = qScopeGuard([&c] {
            if (c.resetLookupEmpleado) {
                c.resetLookupEmpleado();
            }
        });
        if (dm.estado<EstadoRegistrosPersonales>().abreEdicion) {
            dm.estado<EstadoRegistrosPersonales>().abreEdicion(d.name());
        }
    };
}

void RegistrosPersonales::instalaAntecedentes()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &cursos = dm.cdsEmpAntesCur();
    cursos.alCrearCampos = [](VelaClientDataSet &d) { d.maskFecha(QStringLiteral("AR_FECHA")); };
    // The highest folio is taken before the insert because finding it changes the order and moves
    // the cursor. With folios 1, 2 and 4 the state keeps 4 and onNewRecord gives the new row 5.
    cursos.events().beforeInsert = [&dm](ClientDataSet &d) {
        dm.estado<EstadoRegistrosPersonales>().ultimoAntesCur = rpUltimoFolio(d, QStringLiteral("AR_FOLIO"));
    };
    cursos.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("AR_FOLIO"))
            .setAsInteger(dm.estado<EstadoRegistrosPersonales>().ultimoAntesCur + 1);
        d.field(kRpEmpleado).setAsInteger(dm.empleado());
        d.field(QStringLiteral("AR_FECHA")).setAsDateTime(rpFechaDefault(dm));
    };
    VelaClientDataSet &puestos = dm.cdsEmpAntesPto();
    puestos.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("AP_FEC_INI"));
        d.maskFecha(QStringLiteral("AP_FEC_FIN"));
    };
    // Positions follow the same two steps with their own counter, so a course insert does not
    // disturb their numbering.
    puestos.events().beforeInsert = [&dm](ClientDataSet &d) {
        dm.estado<EstadoRegistrosPersonales>().ultimoAntesPto = rpUltimoFolio(d, QStringLiteral("AP_FOLIO"));
    };
    puestos.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(QStringLiteral("AP_FOLIO"))
            .setAsInteger(dm.estado<EstadoRegistrosPersonales>().ultimoAntesPto + 1);
        d.field(kRpEmpleado).setAsInteger(dm.empleado());
        d.field(QStringLiteral("AP_FEC_INI")).setAsDateTime(rpFechaDefault(dm));
        d.field(QStringLiteral("AP_FEC_FIN")).setAsDateTime(rpFechaDefault(dm));
    };
}

void RegistrosPersonales::instalaDocumentos()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &documentos = dm.cdsDocumento();
    documentos.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (Field *f = d.findField(QStringLiteral("DO_EXT"))) {
            // Shows the description of the file type in place of its extension, or the extension
            // itself when no description hook is installed.
            f->events().onGetText = [&dm](const Field &campo, bool) {
                const QString extension = campo.asString().trimmed();
                const EstadoRegistrosPersonales &e = dm.estado<EstadoRegistrosPersonales>();
                if (extension.isEmpty()) {
                    return QString();
                }
                return e.descripcionTipoDocumento ? e.descripcionTipoDocumento(extension) : extension;
            };
        }
    };
    documentos.events().onNewRecord = [&dm](ClientDataSet &d) {
        d.field(kRpEmpleado).setAsInteger(dm.empleado());
    };
    // The checks stop at the first failure, in the order type, content, name, extension. The
    // content fails both when it is null and when it holds zero bytes.
    documentos.events().beforePost = [](ClientDataSet &d) {
        if (rpTexto(d, "DO_TIPO").trimmed().isEmpty()) {
            rpFalla(d, "DO_TIPO", QString::fromUtf8("No está especificado el Tipo de Documento!"));
        }
        const Field &blob = d.field(QStringLiteral("DO_BLOB"));
        if (blob.isNull() || blob.asBytes().isEmpty()) {
            rpFalla(d, "DO_BLOB", QString::fromUtf8("No está especificado el Documento!"));
        }
        if (rpTexto(d, "DO_NOMBRE").trimmed().isEmpty()) {
            rpFalla(d, "DO_NOMBRE", QString::fromUtf8("No está especificado el Nombre del Documento!"));
        }
        if (rpTexto(d, "DO_EXT").trimmed().isEmpty()) {
            rpFalla(d, "DO_EXT", QString::fromUtf8("No está especificada la Extensión del Documento!"));
        }
    };
    const auto abre = [&dm](VelaClientDataSet &d) {
        if (dm.estado<EstadoRegistrosPersonales>().abreEdicion) {
            dm.estado<EstadoRegistrosPersonales>().abreEdicion(d.name());
        }
    };
    documentos.alModificar = abre;
    // The new row is appended before the dialog opens, so the dialog finds it as the current row
    // with its employee already set.
    documentos.alAgregar = [abre](VelaClientDataSet &d) {
        d.append();
        abre(d);
    };
    documentos.alBorrar = [](VelaClientDataSet &d) {
        if (dsDialogoAtencion(QString::fromUtf8("¿ Desea borrar éste documento ?"))) {
            d.deleteRecord();
            // Documents have no afterDelete handler, so the deletion has to be sent here; without
            // this call it would stay pending in the change log.
            d.enviar();
        }
    };
    documentos.alEnviarDatos = [&dm](VelaClientDataSet &d) {
        // Posting first moves a row still being typed into the change log and runs the beforePost
        // checks; a failed check throws before the server is called.
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        int errores = 0;
        // Other views of the employee are notified only after a clean reconcile, so a refused
        // document does not make them refresh.
        if (d.reconciliar(dm.servidor().grabaDocumento(dm.empresa(), d.deltaNull(), errores))) {
            dm.avisa({kEntidadEmpleado});
        }
    };
    documentos.events().onReconcileError = [](ClientDataSet &, UpdateKind kind, const ReconcileError &error) {
        // The position in the lfUpdateKind list of the word for the dialog title: 0 for a
        // modification, 1 for an insert, 2 for a deletion.
        const int indice = kind == UpdateKind::Modify ? 0 : kind == UpdateKind::Insert ? 1 : 2;
        QString texto = esErrorLlavePrimaria(error.message)
                            ? QString::fromUtf8("¡ Tipo de Documento ya Existe para ese Empleado !")
                            : error.message;
        if (!error.context.isEmpty()) {
            texto += QLatin1Char('\n') + error.context;
        }
        dsDialogoError(QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, indice) +
                           QStringLiteral(" Documento"),
                       texto);
        // A refused deletion is cancelled, so that the row does not remain deleted locally while
        // the server keeps it. A refused insert or modification aborts the reconcile instead,
        // leaving the typed data to be corrected.
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    };
}

void RegistrosPersonales::abreDocumentoExpediente()
{
    VelaClientDataSet &documentos = m_dm.cdsDocumento();
    // Does nothing, without a message, when there is no document routine, the data set is closed
    // or it has no rows.
    if (estado().abreDocumento && documentos.isActive() && !documentos.isEmpty()) {
        estado().abreDocumento(documentos, QStringLiteral("DO_BLOB"), QStringLiteral("DO_EXT"));
    }
}

bool RegistrosPersonales::cargaDocumento(const QString &archivo, const QString &nombre, bool encimarArchivo)
{
    // The name is checked before the row is touched, so a blank one leaves the credit movement in
    // the state it had.
    if (nombre.trimmed().isEmpty()) {
        dsDialogoError(QStringLiteral("Error en el Documento..."),
                       QString::fromUtf8("El nombre no puede quedar vacío"));
        return false;
    }
    VelaClientDataSet &credito = m_dm.cdsHisCreInfonavit();
    // Only a browsing data set is put in edit; a row already in edit or insert keeps what the user
    // has typed.
    if (credito.state() == DataSetState::Browse) {
        credito.edit();
    }
    // With encimarArchivo false just the name changes and no file is read. With it true, a missing
    // routine or a failed load returns false before the name is replaced, so a new name is never
    // put on the old file.
    if (encimarArchivo &&
        !(estado().cargaDocumento && estado().cargaDocumento(credito, archivo, QStringLiteral("KI_D_BLOB"),
                                                             QStringLiteral("KI_D_EXT")))) {
        return false;
    }
    credito.field(QStringLiteral("KI_D_NOM")).setAsString(nombre);
    return true;
}

void RegistrosPersonales::abreDocumento()
{
    VelaClientDataSet &credito = m_dm.cdsHisCreInfonavit();
    if (estado().abreDocumento && credito.isActive() && !credito.isEmpty()) {
        estado().abreDocumento(credito, QStringLiteral("KI_D_BLOB"), QStringLiteral("KI_D_EXT"));
    }
}

// Empties name, extension and content together, so that no name is left pointing to a missing
// file. The row stays in edit; posting it is up to the caller.
void RegistrosPersonales::borraDocumento()
{
    VelaClientDataSet &credito = m_dm.cdsHisCreInfonavit();
    if (credito.state() == DataSetState::Browse) {
        credito.edit();
    }
    credito.field(QStringLiteral("KI_D_NOM")).setAsString(QString());
    credito.field(QStringLiteral("KI_D_EXT")).setAsString(QString());
    credito.field(QStringLiteral("KI_D_BLOB")).clear();
}

// Replaces the contents of cdsDataSet. It must run before cambioMasivoTurno() with verification,
// which takes its rows from there.
void RegistrosPersonales::cambioMasivoTurnoGetLista(const VelaParams &parametros)
{
    VelaClientDataSet &lista = m_dm.cdsDataSet();
    lista.setData(
        m_dm.servidor().cambioMasivoTurnoGetLista(m_dm.empresa(), parametros.varValues()).toByteArray());
}

bool RegistrosPersonales::cambioMasivoTurno(const VelaParams &parametros, bool verificacion)
{
    // Checked before the list is touched, so a missing starter leaves the rows and their change
    // log as they were.
    if (!estado().arrancaCambioMasivo) {
        throw Error(QString::fromUtf8("No se puede iniciar el cambio masivo de turnos"));
    }
    VelaClientDataSet &lista = m_dm.cdsDataSet();
    if (verificacion) {
        // The rows the user removed from the verification grid are gone for good.
        lista.mergeChangeLog();
        return estado().arrancaCambioMasivo(parametros, lista, true);
    }
    // Without verification the starter gets an empty list and false, so rows left in cdsDataSet by
    // an earlier use are not passed on.
    VelaClientDataSet vacia;
    return estado().arrancaCambioMasivo(parametros, vacia, false);
}

} // namespace cardo
