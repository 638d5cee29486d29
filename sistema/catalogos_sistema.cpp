// The small catalogues of the system module: printers, the device catalogue with the status of
// cafeteria stations, and the pending clock punches.

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/dm_sistema.h"

#include <QDate>

namespace cardo {

namespace {

// Attaches to the module's data sets the handlers that load, check, edit and send them, starting
// from instalaCatalogos, which also calls the installers of other areas. Printers, devices and
// punches share one path: editaCon opens the edit form, grabaCambios posts and sends the delta,
// and enviaAlBorrar sends a deletion at once. A device's status is recomputed at each post, so it
// follows the device's kind. The log and the user tree are loaded on request, and the user read
// last decides whose tree new nodes and saves belong to.
constexpr int kCatsisTipoCafeteria = 1;
constexpr int kCatsisConfigurada = 1;
constexpr int kCatsisNoConfigurada = 2;
constexpr int kCatsisNoAplica = 0;

QString catsisTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

int catsisEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// The status that a device of a kind keeps: a cafeteria is configured or not yet; any other kind
// has nothing to configure.
int catsisStatus(int tipo, int status)
{
    if (tipo != kCatsisTipoCafeteria) {
        return kCatsisNoAplica;
    }
    // Anything but 1 counts as not configured, so 0, 2 and a null read as 0 all give 2.
    return status == kCatsisConfigurada ? kCatsisConfigurada : kCatsisNoConfigurada;
}

} // namespace

// Posts first, so that a row still in edit enters the change count. With no changes it returns
// true without calling graba; otherwise it returns whether reconciliar accepted the server's
// answer.
bool DmSistema::grabaCambios(VelaClientDataSet &ds,
                             const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba)
{
    ds.postData();
    if (ds.changeCount() == 0) {
        return true;
    }
    int errores = 0;
    return ds.reconciliar(graba(ds.deltaNull(), errores));
}

void DmSistema::enviaAlBorrar(VelaClientDataSet &ds, bool refresca)
{
    // The enviando test keeps a deletion made while the set is sending from starting a second send
    // inside the first. The set is held by reference, so it must outlive this handler.
    ds.events().afterDelete = [&ds, refresca](ClientDataSet &) {
        if (!ds.enviando()) {
            ds.enviar();
            if (refresca) {
                ds.refrescar();
            }
        }
    };
}

QString DmSistema::preguntaBorraCafeteria()
{
    return QStringLiteral(" Este dispositivo es de tipo cafetería, al eliminarlo\r\n también se borrará su "
                          "configuración y calendario. \r\n¿ Desea continuar ?");
}

void DmSistema::editaCon(VelaClientDataSet &ds, const char *clase)
{
    // The handler keeps clase as a bare pointer until the user edits, so pass a string literal or
    // other text that lives as long. If contexto() has no abreEdicion, the request does nothing.
    ds.alModificar = [this, clase](VelaClientDataSet &) {
        if (contexto().abreEdicion) {
            contexto().abreEdicion(QString::fromLatin1(clase));
        }
    };
}

// Run this before the sets are opened, since their loading and field setup live in the handlers
// attached here.
void DmSistema::instalaCatalogos()
{
    nombra(m_impresoras, "cdsImpresoras");
    m_impresoras.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getImpresoras().toByteArray());
    };
    editaCon(m_impresoras, "EditImpresoras");
    m_impresoras.alEnviarDatos = [this](VelaClientDataSet &ds) {
        grabaCambios(ds, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaImpresoras(delta, errores);
        });
    };
    enviaAlBorrar(m_impresoras);
    m_datos.cdsNivel0().alModificar = [this](VelaClientDataSet &) {
        if (contexto().abreEdicion) {
            contexto().abreEdicion(QStringLiteral("EditNivel0"));
        }
    };
    instalaDispositivos();
    instalaPoll();
    instalaEscenarios();
    instalaBitacora();
    instalaCafeteria();
    instalaHuellas();
    instalaTerminales();
    instalaSuscripciones();
    instalaRolesNotificacion();
    instalaEnvios();
}

// ---- Devices ----

void DmSistema::instalaDispositivos()
{
    VelaClientDataSet &ds = cdsSistLstDispositivos();
    ds.alCrearCampos = [](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("DI_TIPO")) != nullptr) {
            d.listaFija(QStringLiteral("DI_TIPO"), ListasFijas::lfLstDispositivos);
        }
        if (d.findField(QStringLiteral("STATUS")) != nullptr) {
            d.listaFija(QStringLiteral("STATUS"), ListasFijas::lfStatusSistDispositivos);
        }
    };
    ds.events().onNewRecord = [](ClientDataSet &d) {
        if (Field *tipo = d.findField(QStringLiteral("DI_TIPO"))) {
            tipo->setAsInteger(0);
        }
    };
    ds.events().beforePost = [](ClientDataSet &d) {
        Field &nombre = d.field(QStringLiteral("DI_NOMBRE"));
        if (nombre.asString().trimmed().isEmpty()) {
            d.focusField(nombre);
            throw DataSetError(QStringLiteral("Identificador no puede quedar vacío"));
        }
        Field &status = d.field(QStringLiteral("STATUS"));
        // The status follows the kind, whatever was entered: a new cafeteria with a null status is
        // stored as 2, and a cafeteria changed to another kind gets 0. The field is written when
        // the value differs or is null.
        const int nuevo = catsisStatus(catsisEntero(d, "DI_TIPO"), catsisEntero(d, "STATUS"));
        if (status.isNull() || status.asInteger() != nuevo) {
            status.setAsInteger(nuevo);
        }
    };
    ds.alBorrar = [](VelaClientDataSet &d) {
        // A cafeteria with status 1 gets the question that warns about its configuration and
        // calendar; one with status 2 gets the ordinary one. After a yes, afterDelete sends the
        // deletion at once.
        const bool configurada = catsisEntero(d, "DI_TIPO") == kCatsisTipoCafeteria &&
                                 catsisEntero(d, "STATUS") == kCatsisConfigurada;
        if (dsDialogoAtencion(configurada ? preguntaBorraCafeteria() : preguntaBorraDispositivo())) {
            d.deleteRecord();
        }
    };
    editaCon(ds, "EditSistLstDispositivos");
    ds.alEnviarDatos = [this](VelaClientDataSet &d) {
        grabaCambios(d, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaSistLstDispositivos(contexto().empresa(), delta, errores);
        });
    };
    enviaAlBorrar(ds);
}

// Unlike the rule applied at each post, this moves a cafeteria with any nonzero status to
// configured: 2 becomes 1, while 0 becomes 2. Other kinds get 0, and an empty list is left alone.
void DmSistema::actualizaStatus()
{
    VelaClientDataSet &ds = cdsSistLstDispositivos();
    if (ds.isEmpty()) {
        return;
    }
    if (ds.state() != DataSetState::Edit && ds.state() != DataSetState::Insert) {
        ds.edit();
    }
    const int tipo = catsisEntero(ds, "DI_TIPO");
    const int status = catsisEntero(ds, "STATUS");
    ds.field(QStringLiteral("STATUS"))
        .setAsInteger(tipo != kCatsisTipoCafeteria ? kCatsisNoAplica
                      : status != kCatsisNoAplica  ? kCatsisConfigurada
                                                   : kCatsisNoConfigurada);
    // The post runs beforePost, which keeps the status just set but still throws on a blank
    // DI_NOMBRE. Merging the change log then makes the status part of the loaded data, so a later
    // save does not send it. The merge covers the whole log, so other unsent changes of the list
    // stop being pending as well.
    ds.post();
    ds.mergeChangeLog();
}

// ---- Pending punches ----

void DmSistema::instalaPoll()
{
    nombra(m_poll, "cdsPoll");
    // The date source is called when a punch is added, not once here, so a session left open past
    // midnight gets the new day.
    m_hoy = [] { return QDate::currentDate(); };
    m_poll.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getPoll().toByteArray());
    };
    m_poll.alCrearCampos = [](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("PO_FECHA")) != nullptr) {
            ds.maskFecha(QStringLiteral("PO_FECHA"));
        }
    };
    m_poll.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("PO_EMPRESA")).setAsString(getDigitoEmpresa());
        ds.field(QStringLiteral("PO_LETRA")).setAsString(QStringLiteral("A"));
        ds.field(QStringLiteral("PO_FECHA")).setValue(OleVariant(DateTime::fromQDate(m_hoy())));
    };
    m_poll.events().beforePost = [](ClientDataSet &ds) {
        // A null number reads as 0 and is refused too; 1 is the lowest accepted.
        if (catsisEntero(ds, "PO_NUMERO") < 1) {
            throw DataSetError(QStringLiteral("Número Debe Ser Mayor a 0"));
        }
        if (catsisTexto(ds, "PO_HORA").trimmed().isEmpty()) {
            throw DataSetError(QStringLiteral("La Hora De La Checada No Puede Quedar Vacía"));
        }
    };
    editaCon(m_poll, "SistEditPoll");
    m_poll.alEnviarDatos = [this](VelaClientDataSet &ds) {
        grabaCambios(ds, [this](const OleVariant &delta, int &errores) {
            return servidorSistema().grabaPoll(delta, errores);
        });
    };
    enviaAlBorrar(m_poll);
}

// Searches the company list only if its current row is not the open company, and a successful
// search leaves the list standing there. A code that is not found gives empty text, which a new
// punch then takes as PO_EMPRESA.
QString DmSistema::getDigitoEmpresa()
{
    VelaLookupDataSet &empresas = cdsEmpresas();
    empresas.conectar();
    const QString codigo = empresaAbierta();
    if (catsisTexto(empresas, "CM_CODIGO") != codigo &&
        !empresas.locate(QStringLiteral("CM_CODIGO"), OleVariant(codigo))) {
        return {};
    }
    return catsisTexto(empresas, "CM_DIGITO");
}

// ---- System log, user trees and access-right numbers ----

void DmSistema::instalaBitacora()
{
    // No load handler is attached to this set here: refrescarBitacora fills it, because the query
    // needs the caller's parameters.
    nombra(m_bitacora, "cdsBitacora");
    m_bitacora.alCrearCampos = [](VelaClientDataSet &ds) {
        if (ds.findField(QStringLiteral("BI_TIPO")) != nullptr) {
            ds.listaFija(QStringLiteral("BI_TIPO"), ListasFijas::lfTipoBitacora);
        }
        if (ds.findField(QStringLiteral("BI_CLASE")) != nullptr) {
            ds.listaFija(QStringLiteral("BI_CLASE"), ListasFijas::lfClaseSistBitacora);
        }
        for (const char *fecha : {"BI_FECHA", "BI_FEC_MOV"}) {
            if (ds.findField(QString::fromLatin1(fecha)) != nullptr) {
                ds.maskFecha(QString::fromLatin1(fecha));
            }
        }
    };
    editaCon(m_bitacora, "EditBitacoraSistema");

    nombra(m_arbol, "cdsArbol");
    // A new node is of the tree that was read.
    m_arbol.events().onNewRecord = [this](ClientDataSet &ds) {
        // The user comes from the last getArbolUsuario, so a tree has to be read before nodes are
        // added. Without m_appNumber the number is 0, as in the read and the save.
        if (Field *usuario = ds.findField(QStringLiteral("US_CODIGO"))) {
            usuario->setAsInteger(m_usuarioArbol);
        }
        if (Field *exe = ds.findField(QStringLiteral("AB_EXE"))) {
            exe->setAsInteger(m_appNumber ? m_appNumber() : 0);
        }
    };
    m_arbol.alEnviarDatos = [this](VelaClientDataSet &ds) {
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        ds.reconciliar(servidorSistema().grabaArbolApp(m_usuarioArbol, m_appNumber ? m_appNumber() : 0,
                                                       ds.deltaNull(), errores));
    };

    nombra(m_accArbol, "cdsACCArbol");
    m_accArbol.setLookupName(QStringLiteral("Derechos de Acceso"));
    m_accArbol.setLookupKeyField(QStringLiteral("AX_NUMERO"));
    m_accArbol.setLookupDescriptionField(QStringLiteral("FILTRO_DES"));
    m_accArbol.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getAccArbol(contexto().empresa()).toByteArray());
    };
}

void DmSistema::refrescarBitacora(const VelaParams &parametros)
{
    m_bitacora.setData(
        servidorSistema().getBitacora(contexto().empresa(), parametros.varValues()).toByteArray());
}

void DmSistema::getArbolUsuario(int usuario)
{
    m_arbol.setData(
        servidorSistema().getUsuarioArbolApp(usuario, m_appNumber ? m_appNumber() : 0).toByteArray());
    // Set after the load, so that if the server call throws, the earlier user stays paired with
    // the earlier tree.
    m_usuarioArbol = usuario;
}

} // namespace cardo
