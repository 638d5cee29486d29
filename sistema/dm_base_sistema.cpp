/*
 * Connects the client data sets used to administer companies, user groups, the database catalogue
 * and access rights to the server API. The constructor hangs handlers on the data sets; acquiring,
 * inserting, posting, sending or deleting then runs them, and a send passes the delta to the
 * server and its answer to the reconcile step. Access rights depend on the current rows of
 * m_grupos and m_empresasAccesos: conectaAccesos loads the rights of that pair, and
 * localizaDerecho finds a right by its number through an index kept in m_indice. grabaDerechos
 * changes or appends rights and adds to a log text that travels with the next send of the rights.
 * The session's user, group, permissions and dialogs are reached through the callbacks in
 * m_contexto.
 */
#include "sistema/dm_base_sistema.h"

#include "foundation/cell_view.h"
#include "foundation/cifrado.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/field_def.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_data_set_tools.h"
#include "foundation/vela_params.h"
#include "server_api/sistema/api_cliente_sistema.h"

#include <algorithm>

namespace cardo {

namespace {

// These names are handed to m_contexto.abreEdicion by the alModificar handlers, so the code behind
// that callback has to know them by exactly this spelling.
const char *const kDmbsEditEmpresas = "SistEditEmpresas";
const char *const kDmbsEditGrupos = "SistEditGrupos";
const char *const kDmbsEditBaseDatos = "EditSistBaseDatos";

// The company kinds' codes, in the order of eTipoCompany.
const char *const kDmbsTiposEmpresa[] = {"3DATOS", "3RECLUTA", "3VISITA", "3OTRO", "3PRUEBA", "3PRESUP"};

// A missing column and a null value both give an empty string, so a caller can test for emptiness
// without first asking whether the server's packet has the column.
QString dmbsTexto(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

// Missing and null both read as 0. The groups' rules rely on this: a GR_PADRE of 0 means that the
// group has no parent.
int dmbsEntero(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// A column that the data set lacks is skipped without an error, so the defaults of a new record
// also work with a packet that has fewer columns.
void dmbsAsigna(ClientDataSet &ds, const char *campo, const OleVariant &valor)
{
    if (Field *f = ds.findField(QString::fromLatin1(campo))) {
        f->setValue(valor);
    }
}

// Sends a data set's deletion at once.
void dmbsEnviaAlBorrar(VelaClientDataSet &ds)
{
    // The handler keeps a reference to the data set it is hung on, so it must be installed on each
    // set separately; copying it to another set would send the first one.
    ds.events().afterDelete = [&ds](ClientDataSet &) {
        // A deletion made while a send is already running must not start a second send inside it.
        if (!ds.enviando()) {
            ds.enviar();
        }
    };
}

// A lookup copy: the master's data, unless the master is inserting.
void dmbsCopiaDe(VelaClientDataSet &copia, VelaClientDataSet &maestro)
{
    // The master is held by reference and has to live as long as the copy does.
    copia.alAdquirirDatos = [&maestro](VelaClientDataSet &ds) {
        // While the master is inserting, the copy keeps the rows it has. The beforeInsert handlers
        // of companies and groups fill it just before that state begins.
        if (maestro.state() != DataSetState::Insert) {
            maestro.conectar();
            ds.setData(maestro.data());
        }
    };
}

// The position of a field of a packet by its name; -1 when it has none.
int campoDePaquete(const PacketContent &paquete, const QString &nombre)
{
    // Names are compared without regard to case and the first match wins.
    for (std::size_t i = 0; i < paquete.fields.size(); ++i) {
        if (paquete.fields[i].name.compare(nombre, Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

// The companies, groups, catalogue and rights installers only set names, lookup fields and
// handlers; the server is called later, when a handler runs. Many of the handlers capture this
// object's address, so it has to stay where it was built.
DmBaseSistema::DmBaseSistema(ContextoAdministracion contexto)
    : m_contexto(std::move(contexto))
{
    instalaEmpresas();
    instalaGrupos();
    instalaBaseDatos();
    instalaAccesos();
    instalaUsuarios();
}

DmBaseSistema::~DmBaseSistema() = default;

APIClienteSistema &DmBaseSistema::servidorSistema() const
{
    return APIClienteSistema::getSingleton();
}

// Group 1 is the administrators' group. With no grupoActivo callback the answer is false, which
// sends the rights queries down the restricted path.
bool DmBaseSistema::esAdministrador() const
{
    return m_contexto.grupoActivo && m_contexto.grupoActivo() == 1;
}

// The general reconcile handler is installed along with the name. A data set that needs its own
// handler must have it assigned after this call, or it would be replaced here.
void DmBaseSistema::nombra(VelaClientDataSet &ds, const char *nombre)
{
    ds.setName(QString::fromLatin1(nombre));
    ds.setOwnerName(QStringLiteral("dmSistema"));
    instalaReconcilia(ds);
}

void DmBaseSistema::instalaReconcilia(VelaClientDataSet &ds)
{
    ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
}

// The index of the right is captured by value, so one method serves companies, groups and
// databases. With no tieneDerecho callback the right is denied.
void DmBaseSistema::instalaDerechos(VelaLookupDataSet &ds, int indice)
{
    ds.onGetRights = [this, indice](VelaClientDataSet &, int derecho, bool &tiene) {
        tiene = m_contexto.tieneDerecho && m_contexto.tieneDerecho(indice, derecho);
    };
}

// ---- Companies ----

void DmBaseSistema::instalaEmpresas()
{
    for (VelaLookupDataSet *ds : {&m_empresas, &m_empresasLookUp}) {
        ds->setLookupName(QStringLiteral("Empresas"));
        ds->setLookupKeyField(QStringLiteral("CM_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("CM_NOMBRE"));
    }
    nombra(m_empresas, "cdsEmpresas");
    nombra(m_empresasLookUp, "cdsEmpresasLookUp");
    dmbsCopiaDe(m_empresasLookUp, m_empresas);
    // The lookup copy denies every right, whatever the session may do with m_empresas itself.
    m_empresasLookUp.onGetRights = [](VelaClientDataSet &, int, bool &tiene) { tiene = false; };
    nombra(m_empresasBuild, "cdsEmpresasBuildLookup");
    m_empresasBuild.setLookupName(QStringLiteral("Empresas"));
    m_empresasBuild.setLookupKeyField(QStringLiteral("CM_CODIGO"));
    m_empresasBuild.setLookupDescriptionField(QStringLiteral("CM_NOMBRE"));
    // Every company of every kind that the session's group may enter.
    m_empresasBuild.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getEmpresas(-1, m_contexto.grupoActivo()).toByteArray());
    };
    instalaDerechos(m_empresas, kDerechoEmpresas);
    m_empresas.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getEmpresasSistema(m_contexto.grupoActivo()).toByteArray());
        // The session is told after setData, when the new rows are already in place.
        if (m_contexto.empresasSesionCambiaron) {
            m_contexto.empresasSesionCambiaron();
        }
    };
    m_empresas.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreEdicion) {
            m_contexto.abreEdicion(QString::fromLatin1(kDmbsEditEmpresas));
        }
    };
    dmbsEnviaAlBorrar(m_empresas);
    // Both steps belong before the insert: the lookup copy refuses to reload from the master once
    // that is inserting, and the next digit has to be worked out from the existing rows. The digit
    // waits in m_maxDigito until onNewRecord writes it.
    m_empresas.events().beforeInsert = [this](ClientDataSet &ds) {
        m_empresasLookUp.setData(ds.data());
        // The character after the highest badge digit in use; none after the last capital.
        const QChar siguiente = siguienteLetraCodigo(ds, QStringLiteral("CM_DIGITO"), false);
        m_maxDigito = siguiente.isNull() || siguiente.isLower() ? QString() : QString(siguiente);
    };
    m_empresas.events().onNewRecord = [this](ClientDataSet &ds) {
        const int tipo = m_contexto.tipoCompany ? m_contexto.tipoCompany() : 0;
        // One index picks both the code and the displayed name, so they agree. A kind outside the
        // table falls back to the first: 5 gives "3PRESUP", while 6 or -1 gives index 0 and
        // "3DATOS".
        const int indice = tipo >= 0 && tipo < int(std::size(kDmbsTiposEmpresa)) ? tipo : 0;
        dmbsAsigna(ds, "CM_EMPATE", OleVariant(0));
        dmbsAsigna(ds, "CM_USACAFE", OleVariant(QStringLiteral("N")));
        dmbsAsigna(ds, "CM_USACASE", OleVariant(QStringLiteral("N")));
        dmbsAsigna(ds, "CM_CONTROL", OleVariant(QLatin1String(kDmbsTiposEmpresa[indice])));
        dmbsAsigna(ds, "CM_CTRL_RL", OleVariant(obtieneElemento(ListasFijas::lfTipoCompanyName, indice)));
        dmbsAsigna(ds, "CM_DIGITO", OleVariant(m_maxDigito));
        dmbsAsigna(ds, "CM_KCLASIFI", OleVariant(-1));
    };
    // An exception thrown here stops the post, so the row stays under edit and no later step of
    // the save runs.
    m_empresas.events().beforePost = [](ClientDataSet &ds) {
        const QString codigo = dmbsTexto(ds, "CM_CODIGO").trimmed();
        if (codigo.isEmpty()) {
            throw DataSetError(QString::fromUtf8("El código de la empresa no puede quedar vacío"));
        }
        if (dmbsTexto(ds, "DB_CODIGO").trimmed().isEmpty()) {
            throw DataSetError(QString::fromUtf8("Base de datos no puede quedar vacío"));
        }
        // The company's code is known not to be empty by now, so an empty CM_ACUMULA can't equal
        // it and passes. Both sides are trimmed, so padding does not hide a match.
        if (dmbsTexto(ds, "CM_ACUMULA").trimmed() == codigo) {
            throw DataSetError(
                QString::fromUtf8("Código de empresa acumuladora debe ser diferente al código de empresa"));
        }
    };
    m_empresas.alEnviarDatos = [this](VelaClientDataSet &ds) { grabaEmpresas(ds); };
}

// Posts the pending edit, sends the delta and, once the server's answer is reconciled, reloads the
// companies and tells the session and the other listeners. An accepted new company may then be
// offered the entity rights.
void DmBaseSistema::grabaEmpresas(VelaClientDataSet &ds)
{
    ds.postData();
    // The code and the kind are kept now because the refresh below replaces the rows: the code
    // finds the company again and the kind decides whether the rights are offered.
    const QString codigo = ds.isEmpty() ? QString() : dmbsTexto(ds, "CM_CODIGO");
    const QString control = ds.isEmpty() ? QString() : dmbsTexto(ds, "CM_CONTROL");
    if (ds.changeCount() == 0) {
        return;
    }
    // The save inserts the company when its row is new to the server, also when an earlier send
    // of the same row was refused.
    const PacketContent cambios = DataPacket::decode(ds.delta());
    // Without the code column this is -1, the loop below does not run, and the save counts as one
    // that inserted nothing.
    const int campoCodigo = campoDePaquete(cambios, QStringLiteral("CM_CODIGO"));
    bool inserta = false;
    for (ColumnStore::Slot slot = 0; campoCodigo >= 0 && slot < cambios.rows.slotCount(); ++slot) {
        // Slots that are not insertions, or whose code is null, can't be the company being saved.
        // The rest are compared exactly with the code kept above: after adding "E5", an inserted
        // slot holding "E5" sets inserta, while an inserted "E6" does not.
        if (cambios.status[slot] == DeltaStatus::Inserted && !cambios.rows.isNull(campoCodigo, slot)) {
            const std::string_view bytes = cambios.rows.bytesAt(campoCodigo, slot);
            inserta = inserta || QString::fromUtf8(bytes.data(), qsizetype(bytes.size())) == codigo;
        }
    }
    int errores = 0;
    // When the reconcile step does not succeed, nothing is refreshed or announced and no rights
    // are offered.
    if (!ds.reconciliar(servidorSistema().grabaEmpresas(ds.deltaNull(), errores))) {
        return;
    }
    ds.refrescar();
    // The refresh may leave another row current. The company is located again so that the user
    // stays on it, and because CM_NIVEL0 is read from the current row further down.
    ds.locate(QStringLiteral("CM_CODIGO"), OleVariant(codigo));
    m_empresasLookUp.refrescar();
    empresasGrabadas();
    if (m_contexto.empresasSesionCambiaron) {
        m_contexto.empresasSesionCambiaron();
    }
    if (m_contexto.avisaCambio) {
        m_contexto.avisaCambio({kEntidadEmpresas});
    }
    // A new company database may give every group its rights on the dictionary's entities.
    if (errores == 0 && inserta &&
        (control == QLatin1String(kDmbsTiposEmpresa[0]) || control == QLatin1String(kDmbsTiposEmpresa[5])) &&
        m_contexto.confirma &&
        m_contexto.confirma(
            QStringLiteral("Diccionario de datos"),
            QString::fromUtf8("¿Prender derechos de acceso a entidades?\r\nSe prenderán derechos de "
                              "acceso a las entidades de la base de datos indicada\r\npara todos "
                              "los grupos de usuarios del sistema."))) {
        // The server resolves the company by its code: no location or credential travels.
        OleVariant destino = OleVariant::createArray(0, 5);
        destino.setAt(0, OleVariant(QString()));
        destino.setAt(1, OleVariant(QString()));
        destino.setAt(2, OleVariant(QString()));
        destino.setAt(3, OleVariant(0));
        // Read from the row that the locate above made current. The array's bounds are inclusive,
        // so 0 to 5 makes six elements.
        destino.setAt(4, OleVariant(dmbsTexto(ds, "CM_NIVEL0")));
        destino.setAt(5, OleVariant(codigo));
        int erroresDerechos = 0;
        servidorSistema().prendeDerechosEntidades(codigo, destino, false, false, erroresDerechos);
    }
}

// Builds the eight-element record (0 to 7) that stands for a company in calls to the server. An
// unknown code still yields a record, with the code as given and an empty level 0.
OleVariant DmBaseSistema::buildEmpresa(const QString &codigo)
{
    m_empresasBuild.conectar();
    m_empresasBuild.locate(QStringLiteral("CM_CODIGO"), OleVariant(codigo),
                           LocateOptions{.caseInsensitive = true});
    // The locate's result is not used: the current row's code is compared instead, so a row left
    // current by a failed search is not taken for the company. Asked for "abc" with a row "ABC",
    // hay is true and element 5 carries "ABC", as the server spells it.
    const bool hay = !m_empresasBuild.isEmpty() &&
                     dmbsTexto(m_empresasBuild, "CM_CODIGO").compare(codigo, Qt::CaseInsensitive) == 0;
    // The server resolves the company by its code and acts for the session's user and group:
    // no location or credential travels, and the record claims no other group.
    OleVariant registro = OleVariant::createArray(0, 7);
    registro.setAt(0, OleVariant(QString()));
    registro.setAt(1, OleVariant(QString()));
    registro.setAt(2, OleVariant(QString()));
    registro.setAt(3, OleVariant(m_contexto.usuario ? m_contexto.usuario() : 0));
    registro.setAt(4, OleVariant(hay ? dmbsTexto(m_empresasBuild, "CM_NIVEL0") : QString()));
    registro.setAt(5, OleVariant(hay ? dmbsTexto(m_empresasBuild, "CM_CODIGO") : codigo));
    registro.setAt(6, OleVariant(m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0));
    registro.setAt(7, OleVariant(0));
    return registro;
}

void DmBaseSistema::agregaEmpresa()
{
    // The refresh comes first because the new company's badge digit is worked out from the rows
    // that are loaded.
    m_empresas.refrescar();
    m_empresas.agregar();
}

// ---- Groups ----

void DmBaseSistema::instalaGrupos()
{
    for (VelaLookupDataSet *ds : {&m_grupos, &m_gruposTodos, &m_gruposLookup}) {
        ds->setLookupName(QStringLiteral("Grupos de Usuarios"));
        ds->setLookupKeyField(QStringLiteral("GR_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("GR_DESCRIP"));
    }
    nombra(m_grupos, "cdsGrupos");
    nombra(m_gruposTodos, "cdsGruposTodos");
    nombra(m_gruposLookup, "cdsGruposLookup");
    // Replaces the general handler that nombra has just installed, so it has to stay below that
    // call.
    m_grupos.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind,
                                            const ReconcileError &error) {
        return reconciliaErrorGrupoUsuarios(row, kind, error);
    };
    m_grupos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getGrupos(m_contexto.grupoActivo()).toByteArray());
    };
    m_gruposTodos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // Asks with group 1, the root of the tree, instead of the session's group, so the list
        // does not depend on who is connected.
        ds.setData(servidorSistema().getGrupos(1).toByteArray());
    };
    dmbsCopiaDe(m_gruposLookup, m_grupos);
    // Both editable sets get the same rules. They share m_siguienteGrupo, which is set by an
    // insert and used by the new record that follows it at once.
    for (VelaLookupDataSet *ds : {&m_grupos, &m_gruposTodos}) {
        instalaDerechos(*ds, kDerechoGrupos);
        ds->alModificar = [this](VelaClientDataSet &) {
            if (m_contexto.abreEdicion) {
                m_contexto.abreEdicion(QString::fromLatin1(kDmbsEditGrupos));
            }
        };
        ds->events().beforeInsert = [this](ClientDataSet &grupos) {
            // Worked out before the new row exists, so the blank row can't take part in the search
            // for the next code.
            m_siguienteGrupo = int(siguienteCodigo(grupos, QStringLiteral("GR_CODIGO"), 1));
            // The lookup takes the rows of m_grupos whenever that set is open, even if the insert
            // is in m_gruposTodos; otherwise it takes those of the set being inserted into.
            m_gruposLookup.setData(m_grupos.isActive() ? m_grupos.data() : grupos.data());
        };
        ds->events().onNewRecord = [this](ClientDataSet &grupos) {
            dmbsAsigna(grupos, "GR_CODIGO", OleVariant(m_siguienteGrupo));
            dmbsAsigna(grupos, "GR_A_SUPER", OleVariant(QStringLiteral("N")));
        };
        // The administrators' group is the root of the tree: it alone has no parent.
        ds->events().beforePost = [](ClientDataSet &grupos) {
            // Null and missing values arrive as 0. Code 5 with parent 1 passes, and so does code 1
            // with no parent; 5 with 5, 1 with 3 and 5 with no parent are refused. Code 1 with
            // parent 1 gets the message about equal codes, because that test comes first.
            const int codigo = dmbsEntero(grupos, "GR_CODIGO");
            const int padre = dmbsEntero(grupos, "GR_PADRE");
            if (codigo < 1) {
                throw DataSetError(QString::fromUtf8("¡ Falta Especificar el Código del Grupo !"));
            }
            if (codigo == padre) {
                throw DataSetError(QString::fromUtf8(
                    "¡ El Código Del Grupo No Puede Ser Igual Al Código del Grupo Subordinado !"));
            }
            if (codigo == 1 && padre != 0) {
                throw DataSetError(QString::fromUtf8(
                    "El grupo de administradores no puede quedar subordinado a otro grupo"));
            }
            if (codigo != 1 && padre == 0) {
                throw DataSetError(
                    QString::fromUtf8("¡ El Código Del Grupo Subordinado No Puede Quedar Vacio !"));
            }
        };
    }
    // Throwing here prevents the deletion, so the afterDelete handler that would send it does not
    // run.
    m_grupos.events().beforeDelete = [this](ClientDataSet &ds) {
        const int grupo = dmbsEntero(ds, "GR_CODIGO");
        // The question about supervisors alone goes first, because the second message names users
        // or supervisors together and would hide the more exact reason.
        if (servidorSistema().supervisoresRelacionadosGrupo(grupo, QString(), true)) {
            throw DataSetError(QString::fromUtf8(
                "No es posible eliminar el Grupo de usuario porque tiene supervisores relacionados"));
        }
        if (servidorSistema().supervisoresRelacionadosGrupo(grupo, QString(), false)) {
            throw DataSetError(QString::fromUtf8("No es posible eliminar el Grupo de usuario porque tiene "
                                                 "usuarios o supervisores relacionados"));
        }
    };
    dmbsEnviaAlBorrar(m_grupos);
    m_grupos.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const int usuario = m_contexto.usuario ? m_contexto.usuario() : 0;
        // The reconcile result, not the error count, decides whether the lookup copy is refreshed.
        // With nothing to send, the server is not called at all.
        if (ds.reconciliar(servidorSistema().grabaGrupos(ds.deltaNull(), usuario, errores))) {
            m_gruposLookup.refrescar();
        }
    };
    // The copied handler works on the data set it is given, so it sends the right one. It has to
    // be copied after m_grupos has received it, since a later change to that handler would not
    // reach this copy.
    m_gruposTodos.alEnviarDatos = m_grupos.alEnviarDatos;
    // Called again instead of copied, as the deletion handler is bound to one data set.
    dmbsEnviaAlBorrar(m_gruposTodos);
}

// Returns one "code=name" line per group, sorted by name: group 7 called "Ventas" gives
// "7=Ventas". Groups with a blank name are left out. The walk leaves m_gruposTodos at its end, not
// on the row that was current.
QStringList DmBaseSistema::leeTodosGrupos()
{
    m_gruposTodos.refrescar();
    std::vector<std::pair<QString, int>> grupos;
    for (m_gruposTodos.first(); !m_gruposTodos.eof(); m_gruposTodos.next()) {
        const QString nombre = dmbsTexto(m_gruposTodos, "GR_DESCRIP");
        if (!nombre.trimmed().isEmpty()) {
            grupos.emplace_back(nombre, dmbsEntero(m_gruposTodos, "GR_CODIGO"));
        }
    }
    // Sorting is done on the names before the lines are put together; sorting the finished lines
    // would order them by the digits of the code. Names that differ only in case keep the order in
    // which the server gave them.
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList lista;
    lista.reserve(qsizetype(grupos.size()));
    for (const auto &[nombre, codigo] : grupos) {
        lista.append(QString::number(codigo) + u'=' + nombre);
    }
    return lista;
}

void DmBaseSistema::obtieneDescripcionPadre(int padre, QString &codigo, QString &descripcion)
{
    // Both results are cleared first, so no parent or an unknown one leaves them empty instead of
    // holding a previous answer.
    codigo.clear();
    descripcion.clear();
    if (padre == 0) {
        return;
    }
    // A local data set is used so that the current rows of the shared group sets do not move.
    VelaLookupDataSet grupos;
    grupos.setData(servidorSistema().getGrupos(1).toByteArray());
    if (grupos.locate(QStringLiteral("GR_CODIGO"), OleVariant(padre))) {
        codigo = QString::number(padre);
        descripcion = dmbsTexto(grupos, "GR_DESCRIP");
    }
}

// ---- Database catalogue ----

void DmBaseSistema::instalaBaseDatos()
{
    nombra(m_baseDatos, "cdsSistBaseDatos");
    nombra(m_baseDatosLookUp, "cdsSistBaseDatosLookUp");
    nombra(m_basesDatos, "cdsBasesDatos");
    m_baseDatos.setLookupName(QStringLiteral("Bases de Datos"));
    m_baseDatosLookUp.setLookupName(QStringLiteral("Base de Datos"));
    for (VelaLookupDataSet *ds : {&m_baseDatos, &m_baseDatosLookUp}) {
        ds->setLookupKeyField(QStringLiteral("DB_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("DB_DESCRIP"));
    }
    instalaDerechos(m_baseDatos, kDerechoBasesDatos);
    m_baseDatos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().consultaConfBD(0).toByteArray());
        ds.setIndexFieldNames(QStringLiteral("DB_CODIGO"));
        // The lookup copy gets the rows in the same step, so that it does not have to wait for its
        // own acquisition to match the master.
        m_baseDatosLookUp.setData(ds.data());
    };
    dmbsCopiaDe(m_baseDatosLookUp, m_baseDatos);
    // These handlers belong to fields, not to the data set, so they are hung on when the fields
    // are created. A packet without one of the columns simply leaves its handler out.
    m_baseDatos.alCrearCampos = [](VelaClientDataSet &ds) {
        if (Field *codigo = ds.findField(QStringLiteral("DB_CODIGO"))) {
            codigo->events().onValidate = [](Field &f) {
                // Spaces are refused anywhere in the code, the ends included: "BD01" passes, "BD
                // 01" and "BD01 " do not. This runs on the field's validation, apart from the
                // check for an empty code before the post.
                if (f.asString().contains(u' ')) {
                    throw DataSetError(
                        QString::fromUtf8("Código de base de datos no puede contener espacios"));
                }
            };
        }
        if (Field *tipo = ds.findField(QStringLiteral("DB_TIPO"))) {
            // The kind is stored as a number but shown by its name from the fixed list, hence the
            // left alignment.
            tipo->setAlignment(FieldAlignment::Left);
            ds.listaFija(QStringLiteral("DB_TIPO"), ListasFijas::lfTipoCompanyName);
        }
    };
    m_baseDatos.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreEdicion) {
            m_contexto.abreEdicion(QString::fromLatin1(kDmbsEditBaseDatos));
        }
    };
    m_baseDatos.events().onNewRecord = [this](ClientDataSet &ds) {
        // getSQLUserName gives an empty string if the server call fails, so a new record can still
        // be started.
        dmbsAsigna(ds, "DB_USRNAME", OleVariant(getSQLUserName()));
        dmbsAsigna(ds, "DB_CODIGO", OleVariant(QString()));
        dmbsAsigna(ds, "DB_USRDFLT", OleVariant(QStringLiteral("S")));
        dmbsAsigna(ds, "DB_ESPC", OleVariant(QStringLiteral("N")));
    };
    m_baseDatos.events().beforePost = [](ClientDataSet &ds) {
        if (dmbsTexto(ds, "DB_CODIGO").trimmed().isEmpty()) {
            throw DataSetError(QString::fromUtf8("Código no puede quedar vacío"));
        }
        if (dmbsTexto(ds, "DB_DATOS").trimmed().isEmpty()) {
            throw DataSetError(QString::fromUtf8("Ubicación no puede quedar vacío"));
        }
        // A typed password is kept scrambled, once.
        Field &clave = ds.field(QStringLiteral("DB_PASSWRD"));
        // An inserted row has no earlier value and its password is always scrambled. On an edit, a
        // password equal to the old value was not retyped and is already scrambled; passing it
        // through cifraClave again would change what is stored.
        const QString anterior = ds.state() == DataSetState::Insert ? QString() : clave.oldValue().toString();
        if (ds.state() == DataSetState::Insert || clave.asString() != anterior) {
            clave.setAsString(cifraClave(clave.asString()));
        }
    };
    // m_actualizarBD tells whether this send saved an edited or new row. It ends true only when an
    // edit was posted here, there were changes to send and their reconciliation succeeded; a send
    // after a deletion leaves it false.
    m_baseDatos.alEnviarDatos = [this](VelaClientDataSet &ds) {
        m_actualizarBD = false;
        const bool editando = ds.state() == DataSetState::Insert || ds.state() == DataSetState::Edit;
        // For kind 0, which also covers a null kind, the server's objection is shown as a warning
        // and the save goes on. The check runs before the post, so it also runs for a row that
        // beforePost will then refuse.
        if (editando && dmbsEntero(ds, "DB_TIPO") == 0) {
            const QString mensaje =
                validarBDEmpleados(dmbsTexto(ds, "DB_CODIGO"), dmbsTexto(ds, "DB_DATOS"), false);
            if (!mensaje.isEmpty() && m_contexto.advertencia) {
                m_contexto.advertencia(QStringLiteral("Advertencia"), mensaje);
            }
        }
        if (editando) {
            ds.post();
            // Set after the post: if beforePost throws, the flag keeps the false given at the
            // start.
            m_actualizarBD = true;
        }
        if (ds.changeCount() < 1) {
            m_actualizarBD = false;
            return;
        }
        int errores = 0;
        if (!ds.reconciliar(servidorSistema().grabaBD(ds.deltaNull(), errores))) {
            m_actualizarBD = false;
        }
    };
    dmbsEnviaAlBorrar(m_baseDatos);
    // Replaces the handler that nombra installed. It turns the server's error text into a message
    // that names the database concerned.
    m_baseDatos.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind,
                                               const ReconcileError &error) {
        // The text is searched in capitals, so the case used by the server does not matter. The
        // tests run in order and the first match wins: a message with both words is explained as a
        // reference problem.
        const QString servidor = error.message.toUpper();
        QString mensaje;
        if (servidor.contains(QLatin1String("REFERENCE"))) {
            mensaje =
                QString::fromUtf8(
                    "No se puede borrar la base de datos: %1. Se encuentra asignada a una o más "
                    "empresas")
                    .arg(dmbsTexto(row, "DB_CODIGO") + QStringLiteral(" : ") + dmbsTexto(row, "DB_DESCRIP"));
        } else if (servidor.contains(QLatin1String("UNIQUE"))) {
            mensaje = QString::fromUtf8("La ubicación: %1 ya se encuentra asignada a una base de datos")
                          .arg(dmbsTexto(row, "DB_DATOS"));
        } else if (esErrorLlavePrimaria(error.message)) {
            mensaje = QString::fromUtf8("El código de base de datos: %1 ya se encuentra dado de alta")
                          .arg(dmbsTexto(row, "DB_CODIGO"));
        } else {
            // An error that matches none of the cases is shown in the server's own words.
            mensaje = error.message;
        }
        const QString operacion = kind == UpdateKind::Insert   ? QStringLiteral("Agregar")
                                  : kind == UpdateKind::Delete ? QStringLiteral("Borrar")
                                                               : QStringLiteral("Modificar");
        dsDialogoAdvertencia(QStringLiteral("Error al ") + operacion, mensaje);
        // Only a refused deletion is cancelled; a refused insert or edit aborts the
        // reconciliation.
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    };
}

// A failed call gives an empty name instead of an error, because the name merely proposes a
// default.
QString DmBaseSistema::getSQLUserName()
{
    try {
        return servidorSistema().getSQLUserName();
    } catch (const std::exception &) {
        return {};
    }
}

QString DmBaseSistema::getServer()
{
    return servidorSistema().getServer();
}

void DmBaseSistema::getBasesDatos(const QString &datos, const QString &usuario, const QString &clave)
{
    // instalaBaseDatos gives this set no acquire handler: its rows come from this call and depend
    // on the arguments given.
    m_basesDatos.setData(servidorSistema().getBasesDatos(datos, usuario, clave).toByteArray());
}

// Returns the server's objection, or an empty string when there is none. With wizEmpleados a
// failed call is passed on to the caller; without it the failure also gives an empty string, so
// that saving a database is not stopped by this check.
QString DmBaseSistema::validarBDEmpleados(const QString &codigo, const QString &baseDatos, bool wizEmpleados)
{
    QString mensaje;
    try {
        servidorSistema().validarBDEmpleados(codigo, baseDatos, mensaje);
    } catch (const std::exception &) {
        if (wizEmpleados) {
            throw;
        }
        return {};
    }
    return mensaje;
}

// ---- Access rights ----

void DmBaseSistema::instalaAccesos()
{
    nombra(m_accesosBase, "cdsAccesosBase");
    nombra(m_empresasAccesos, "cdsEmpresasAccesos");
    nombra(m_copiarAccesos, "cdsCopiarAccesos");
    m_empresasAccesos.setLookupKeyField(QStringLiteral("CM_CODIGO"));
    m_empresasAccesos.setLookupDescriptionField(QStringLiteral("CM_NOMBRE"));
    // Whether the group has rights in the company, left aligned.
    m_empresasAccesos.alCrearCampos = [](VelaClientDataSet &ds) {
        if (Field *accesos = ds.findField(QStringLiteral("ACCESOS"))) {
            accesos->setAlignment(FieldAlignment::Left);
            // Changes only the displayed text; the field keeps its number. A value of 3 shows
            // "SI", while 0 and null show "NO".
            accesos->events().onGetText = [](const Field &f, bool) {
                return !f.isNull() && f.asInteger() > 0 ? QStringLiteral("SI") : QStringLiteral("NO");
            };
        }
    };
    m_empresasAccesos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // The companies are listed for the current row of m_grupos, so that set has to be on the
        // wanted group before this one is refreshed. A closed or empty set asks for group 0.
        const int grupo = m_grupos.isActive() && !m_grupos.isEmpty() ? dmbsEntero(m_grupos, "GR_CODIGO") : 0;
        const int tipo = m_contexto.tipoCompany ? m_contexto.tipoCompany() : 0;
        // Administrators ask by kind and group alone. Others send the full parameters, so that the
        // server can weigh the session's group and its permissions.
        ds.setData(esAdministrador()
                       ? servidorSistema().getEmpresasAccesos(tipo, grupo).toByteArray()
                       : servidorSistema().getEmpresasAccesosGruposAcceso(parametrosAccesos()).toByteArray());
    };
    m_accesosBase.alEnviarDatos = [this](VelaClientDataSet &ds) {
        ds.postData();
        if (ds.changeCount() > 0) {
            VelaParams parametros;
            // The log entry names the current group and company, so those rows must still be the
            // ones whose rights conectaAccesos loaded.
            parametros.addString(QStringLiteral("Descripcion"),
                                 QStringLiteral("Cambió Accesos: Grupo: %1, Empresa: %2")
                                     .arg(dmbsEntero(m_grupos, "GR_CODIGO"))
                                     .arg(dmbsTexto(m_empresasAccesos, "CM_CODIGO")));
            parametros.addMemo(QStringLiteral("TextoBitacora"), m_textoBitacora);
            parametros.addInteger(QStringLiteral("Usuario"), m_contexto.usuario ? m_contexto.usuario() : 0);
            int errores = 0;
            if (ds.reconciliar(
                    servidorSistema().grabaAccesos(ds.deltaNull(), parametros.varValues(), errores))) {
                // The ACCESOS column may have changed with this save, for example from "NO" to
                // "SI" after the group's first right in the company.
                refrescaEmpresasAccesos();
            }
        }
        m_textoBitacora.clear();
    };
}

// Gathers what the server needs to answer a user who is not an administrator. GR_CODIGO is the
// group being worked on and GR_CODIGO_ACTIVO the session's own; the two flags tell whether the
// session may assign rights to other groups and to its own.
OleVariant DmBaseSistema::parametrosAccesos()
{
    VelaParams parametros;
    const bool otros =
        m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoGrupos, kBitDerechosOtrosGrupos);
    const bool propio =
        m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoGrupos, kBitDerechosGrupoPropio);
    parametros.addInteger(QStringLiteral("TIPO_COMPANY"),
                          m_contexto.tipoCompany ? m_contexto.tipoCompany() : 0);
    parametros.addInteger(QStringLiteral("GR_CODIGO"),
                          m_grupos.isActive() && !m_grupos.isEmpty() ? dmbsEntero(m_grupos, "GR_CODIGO") : 0);
    parametros.addInteger(QStringLiteral("GR_CODIGO_ACTIVO"), m_contexto.grupoActivo());
    parametros.addString(QStringLiteral("ASIGNA_DERECHOS_OTROS_GRUPOS"),
                         otros ? QStringLiteral("S") : QStringLiteral("N"));
    parametros.addString(QStringLiteral("ASIGNA_DERECHOS_GRUPO_PROPIO"),
                         propio ? QStringLiteral("S") : QStringLiteral("N"));
    return parametros.varValues();
}

// Reloads the companies and returns to the one that was current. While refreshes are deferred it
// only notes the request, so several requests cost a single reload.
void DmBaseSistema::refrescaEmpresasAccesos()
{
    if (m_refrescoDiferido > 0) {
        m_refrescoPendiente = true;
        return;
    }
    // The code is read before the refresh, since afterwards another row may be current.
    const QString empresa = dmbsTexto(m_empresasAccesos, "CM_CODIGO");
    m_empresasAccesos.refrescar();
    m_empresasAccesos.locate(QStringLiteral("CM_CODIGO"), OleVariant(empresa),
                             LocateOptions{.caseInsensitive = true});
}

void DmBaseSistema::terminaRefrescoEmpresas()
{
    // The first test keeps the counter from going below zero, and the decrement happens inside the
    // condition. With the counter at 2 and a refresh pending, the first call leaves 1 and does
    // nothing; the second reaches 0 and refreshes. At zero, refrescaEmpresasAccesos does the work
    // instead of noting it again.
    if (m_refrescoDiferido > 0 && --m_refrescoDiferido == 0 && m_refrescoPendiente) {
        m_refrescoPendiente = false;
        refrescaEmpresasAccesos();
    }
}

VelaClientDataSet *DmBaseSistema::getcdsAccesos()
{
    // Loading, locating and writing rights all ask for the store here, and the index remembers
    // which store it was built from.
    return &m_accesosBase;
}

// The rows' contents are not compared: the number of rows and the identity of the first one stand
// for them. Code that adds rows to the store must therefore either update both marks, as
// grabaDerechos does, or let the index be rebuilt.
bool DmBaseSistema::indiceVigente(const VelaClientDataSet &ds, int grupo, const QString &empresa) const
{
    return m_indice.store == &ds && m_indice.grupo == grupo && m_indice.empresa == empresa &&
           m_indice.filas == ds.recordCount() && m_indice.primera == ds.recordIdAt(0);
}

// Walks the store once and records, for the given group and company, the row of each right's
// number. A null store in m_indice marks the index as unusable.
void DmBaseSistema::construyeIndice(VelaClientDataSet &ds, int grupo, const QString &empresa)
{
    m_indice = IndiceDerechos{};
    m_indice.store = &ds;
    m_indice.grupo = grupo;
    m_indice.empresa = empresa;
    m_indice.filas = ds.recordCount();
    m_indice.primera = ds.recordIdAt(0);
    m_indice.filaGrupo = m_grupos.bookmark();
    m_indice.filaEmpresa = m_empresasAccesos.bookmark();
    // The field pointers are kept along with the rows so that grabaDerechos need not look the
    // fields up by name for each right.
    m_indice.mascara = ds.findField(QStringLiteral("AX_DERECHO"));
    m_indice.campoGrupo = ds.findField(QStringLiteral("GR_CODIGO"));
    m_indice.campoEmpresa = ds.findField(QStringLiteral("CM_CODIGO"));
    m_indice.campoNumero = ds.findField(QStringLiteral("AX_NUMERO"));
    const Field *g = m_indice.campoGrupo;
    const Field *c = m_indice.campoEmpresa;
    const Field *n = m_indice.campoNumero;
    if (g == nullptr || c == nullptr || n == nullptr || m_indice.mascara == nullptr) {
        // Without one of the four columns nothing is indexed: filaDe stays empty, so lookups find
        // no right, and the null store makes the next lookup try again.
        m_indice.store = nullptr;
        return;
    }
    // A text cell is compared by its stored bytes, with no string made per row.
    const QByteArray bytesEmpresa = empresa.toUtf8();
    // The view points into bytesEmpresa, which must therefore live until the loop ends.
    const std::string_view empresaUtf8(bytesEmpresa.constData(), std::size_t(bytesEmpresa.size()));
    const bool porBytes = c->dataType() == FieldType::String;
    for (int fila = 0; fila < m_indice.filas; ++fila) {
        const CellView celdaGrupo = g->cellAt(fila);
        if (celdaGrupo.isNull() || celdaGrupo.asInteger() != grupo) {
            continue;
        }
        const CellView celdaEmpresa = c->cellAt(fila);
        // The conditional covers the whole test: its condition is "text column and cell not null",
        // and its two branches are the two ways of finding a different company. Null cells and
        // other column types go through asString.
        if (porBytes && !celdaEmpresa.isNull() ? celdaEmpresa.rawBytes() != empresaUtf8
                                               : celdaEmpresa.asString() != empresa) {
            continue;
        }
        const int numero = n->cellAt(fila).asInteger();
        // The first row wins when a number is repeated: with 12 in rows 3 and 9, the index keeps
        // row 3.
        if (m_indice.filaDe.busca(numero) == nullptr) {
            // The record's identity is stored beside its position, so that localizaDerecho can
            // notice that another record now stands in that row.
            m_indice.filaDe.fija(numero, {fila, ds.recordIdAt(fila)});
        }
    }
}

// Makes the row of the given number current for the current group and company. When it answers
// false the current row is not moved, so a caller must not read the mask without looking at the
// answer.
bool DmBaseSistema::localizaDerecho(int posicion)
{
    VelaClientDataSet *ds = getcdsAccesos();
    if (ds == nullptr || !ds->isActive()) {
        return false;
    }
    // The current group and company are read again only when another row of theirs is current.
    const bool mismos = m_indice.store == ds && m_indice.filaGrupo == m_grupos.bookmark() &&
                        m_indice.filaEmpresa == m_empresasAccesos.bookmark() &&
                        m_indice.filas == ds->recordCount() && m_indice.primera == ds->recordIdAt(0);
    if (!mismos) {
        const int grupo = dmbsEntero(m_grupos, "GR_CODIGO");
        const QString empresa = dmbsTexto(m_empresasAccesos, "CM_CODIGO");
        // Another current row does not always mean other rights: if the codes are the same as
        // before and the store looks unchanged, the index is kept.
        if (!indiceVigente(*ds, grupo, empresa)) {
            construyeIndice(*ds, grupo, empresa);
        }
        // Noted even when the index was kept, so that the next call takes the quick comparison of
        // bookmarks.
        m_indice.filaGrupo = m_grupos.bookmark();
        m_indice.filaEmpresa = m_empresasAccesos.bookmark();
    }
    const FilasPorNumero::Fila *fila = m_indice.filaDe.busca(posicion);
    if (fila == nullptr || ds->recordIdAt(fila->first) != fila->second) {
        return false;
    }
    // Rows are counted from 0 in the index and from 1 by setRecNo: row 4 is record 5.
    ds->setRecNo(fila->first + 1);
    return true;
}

qint16 DmBaseSistema::buscaDerecho(int posicion)
{
    // A right without a row counts as mask 0. As a side effect, a right that is found becomes the
    // current row of the store.
    return localizaDerecho(posicion) ? qint16(dmbsEntero(*getcdsAccesos(), "AX_DERECHO")) : qint16(0);
}

// Loads the rights of the current group and company and returns their names. Both sets must be on
// the wanted rows before the call.
void DmBaseSistema::conectaAccesos(QString &grupo, QString &empresa)
{
    // Log entries pending from the rights loaded before must not be sent under the new group and
    // company.
    m_textoBitacora.clear();
    grupo = dmbsTexto(m_grupos, "GR_DESCRIP");
    empresa = dmbsTexto(m_empresasAccesos, "CM_NOMBRE");
    getcdsAccesos()->setData(
        servidorSistema()
            .getAccesos(dmbsEntero(m_grupos, "GR_CODIGO"), dmbsTexto(m_empresasAccesos, "CM_CODIGO"))
            .toByteArray());
}

namespace {

// A node given by its captions from the root down, its words by a function of them (or the mask's
// number when there is none).
class EscritorRuta final : public EscritorBitacora
{
public:
    // Only references are kept, so the path and the function must outlive the writer. In
    // grabaDerecho the writer is a temporary that lasts until the call ends, and both arguments
    // outlast it.
    EscritorRuta(const QStringList &ruta, const TextoBitacora &texto)
        : m_ruta(ruta)
        , m_texto(texto)
    {}

    qsizetype largoAncestros() const override
    {
        // Adds one for the hyphen after each ancestor. For the path "Empresa", "Altas" this gives
        // 7 + 1 = 8, the column where "Altas" starts in "Empresa-Altas".
        qsizetype largo = 0;
        for (qsizetype i = 0; i + 1 < m_ruta.size(); ++i) {
            largo += m_ruta.at(i).size() + 1;
        }
        return largo;
    }
    qsizetype largoRuta() const override
    {
        // The empty path is handled apart because last() needs at least one element.
        return m_ruta.isEmpty() ? 0 : largoAncestros() + m_ruta.last().size();
    }
    // Must write exactly as many characters as largoRuta announces, since the caller reserves its
    // room from that number. It returns the position after the last one written.
    char16_t *escribeRuta(char16_t *p) const override
    {
        for (qsizetype i = 0; i < m_ruta.size(); ++i) {
            if (i > 0) {
                *p++ = u'-';
            }
            p = std::copy_n(m_ruta.at(i).utf16(), m_ruta.at(i).size(), p);
        }
        return p;
    }
    qsizetype largoTexto(qint16 mascara) const override { return palabras(mascara).size(); }
    char16_t *escribeTexto(char16_t *p, qint16 mascara) const override
    {
        const QString &texto = palabras(mascara);
        return std::copy_n(texto.utf16(), texto.size(), p);
    }

private:
    // The words of the last mask asked for: each is measured, then written.
    const QString &palabras(qint16 mascara) const
    {
        // Remembers one mask. A log entry measures the old and the new mask before writing either,
        // so the function may be asked twice for the same mask and must give the same words both
        // times; otherwise the reserved length would be wrong. The returned reference holds until
        // another mask is asked for.
        if (!m_hay || m_mascara != mascara) {
            m_palabras = m_texto ? m_texto(m_ruta, mascara) : QString::number(mascara);
            m_mascara = mascara;
            m_hay = true;
        }
        return m_palabras;
    }

    const QStringList &m_ruta;
    const TextoBitacora &m_texto;
    mutable QString m_palabras;
    mutable qint16 m_mascara = 0;
    // Needed because 0 is a valid mask: without it, a first request for 0 would match the initial
    // m_mascara and return empty words.
    mutable bool m_hay = false;
};

} // namespace

void DmBaseSistema::grabaDerecho(int posicion, qint16 derecho, const QStringList &ruta,
                                 const TextoBitacora &texto, const QString &codigo)
{
    grabaDerecho(posicion, derecho, EscritorRuta(ruta, texto), codigo);
}

void DmBaseSistema::grabaDerecho(int posicion, qint16 derecho, const EscritorBitacora &escritor,
                                 const QString &)
{
    // The list holds a pointer to the writer, which is used only during this call.
    grabaDerechos({{posicion, derecho, &escritor}});
}

void DmBaseSistema::agregaEntradaBitacora(const EscritorBitacora &escritor, bool existe, qint16 anterior,
                                          qint16 derecho)
{
    // The node's path, then a line for the mask before and one for the new, each starting where
    // the node's own caption does. Room for the longest entry is taken at once and the text cut
    // to what was written: no piece is appended on its own.
    static constexpr QStringView kAntes = u"Antes: ";
    // Has to be as long as kAntes, because the room reserved below counts the length of kAntes
    // twice.
    static constexpr QStringView kNuevo = u"Nuevo: ";
    static constexpr QStringView kNinguno = u"Ninguno";
    const qsizetype sangria = escritor.largoAncestros();
    const qsizetype antes = existe ? escritor.largoTexto(anterior) : kNinguno.size();
    const qsizetype nuevo = escritor.largoTexto(derecho);
    QString &bitacora = m_textoBitacora;
    const qsizetype inicio = bitacora.size();
    // With the path "Empresa-Altas" (13), an indent of 8, no earlier row and a new text "3", the
    // room is 13 + 2 × (2 + 8 + 7) + 7 + 1 + 2 = 57 characters: the path, two line breaks with
    // indent and title, "Ninguno", "3" and the closing line break.
    bitacora.resize(inicio + escritor.largoRuta() + 2 * (2 + sangria + kAntes.size()) + antes + nuevo + 2);
    // The pointer is taken after the resize, which may move the text. Nothing may change the
    // string's size until the last character is written.
    char16_t *const base = reinterpret_cast<char16_t *>(bitacora.data());
    char16_t *p = escritor.escribeRuta(base + inicio);
    const auto linea = [&](QStringView titulo) {
        *p++ = u'\r';
        *p++ = u'\n';
        p = std::fill_n(p, sangria, u' ');
        p = std::copy_n(titulo.utf16(), titulo.size(), p);
    };
    linea(kAntes);
    p = existe ? escritor.escribeTexto(p, anterior) : std::copy_n(kNinguno.utf16(), kNinguno.size(), p);
    linea(kNuevo);
    p = escritor.escribeTexto(p, derecho);
    *p++ = u'\r';
    *p++ = u'\n';
    bitacora.resize(p - base);
}

// Rights that have a row are edited at once; those without one are collected and appended together
// at the end. Each real change adds an entry to the log text; the sending is left to the store's
// send handler.
void DmBaseSistema::grabaDerechos(const std::vector<DerechoPorGrabar> &derechos)
{
    VelaClientDataSet &ds = *getcdsAccesos();
    // The numbers without a row, in the order of their first grant, with their latest mask: a
    // number granted again before the rows are appended changes its pending mask.
    std::vector<std::pair<int, qint16>> nuevos;
    QHash<int, std::size_t> nuevoDe;
    for (const DerechoPorGrabar &d : derechos) {
        // A collected right has no row yet, so localizaDerecho would miss it and a second row
        // would be added. For 12 with mask 1 and then 12 with mask 3, the log shows none to 1 and
        // 1 to 3, and one row is appended with 3.
        const auto pendiente = nuevoDe.constFind(d.posicion);
        if (pendiente != nuevoDe.cend()) {
            qint16 &mascara = nuevos[*pendiente].second;
            if (mascara != d.derecho) {
                agregaEntradaBitacora(*d.escritor, true, mascara, d.derecho);
                mascara = d.derecho;
            }
            continue;
        }
        const bool existe = localizaDerecho(d.posicion);
        Field &mascara = m_indice.store == &ds && m_indice.mascara != nullptr
                             ? *m_indice.mascara
                             : ds.field(QStringLiteral("AX_DERECHO"));
        const qint16 anterior = existe ? qint16(mascara.asInteger()) : qint16(0);
        // An unchanged mask is neither logged nor written. A right without a row goes on even when
        // its mask is 0, and so gets a row of its own.
        if (existe && anterior == d.derecho) {
            continue;
        }
        agregaEntradaBitacora(*d.escritor, existe, anterior, d.derecho);
        if (existe) {
            ds.edit();
            mascara.setAsInteger(d.derecho);
            ds.post();
            continue;
        }
        // The size before the insertion is the position that the new element is about to take.
        nuevoDe.insert(d.posicion, nuevos.size());
        nuevos.emplace_back(d.posicion, d.derecho);
    }
    if (nuevos.empty()) {
        return;
    }
    // The new rows one after the other: the group and the company, known to the index since the
    // locates, are written to the first only, the others starting as a copy of the row before.
    const bool conIndice = m_indice.store == &ds && m_indice.campoNumero != nullptr;
    Field &grupo = conIndice ? *m_indice.campoGrupo : ds.field(QStringLiteral("GR_CODIGO"));
    Field &empresa = conIndice ? *m_indice.campoEmpresa : ds.field(QStringLiteral("CM_CODIGO"));
    Field &numero = conIndice ? *m_indice.campoNumero : ds.field(QStringLiteral("AX_NUMERO"));
    Field &mascara =
        conIndice && m_indice.mascara != nullptr ? *m_indice.mascara : ds.field(QStringLiteral("AX_DERECHO"));
    // The count before the append tells afterwards whether the rows were added, and where the
    // first of them should be.
    const int antes = ds.recordCount();
    ds.appendRecords(qsizetype(nuevos.size()), [&](qsizetype k, bool fresco) {
        if (fresco) {
            grupo.setAsInteger(m_indice.grupo);
            empresa.setAsString(m_indice.empresa);
        }
        numero.setAsInteger(nuevos[std::size_t(k)].first);
        mascara.setAsInteger(nuevos[std::size_t(k)].second);
    });
    // The index keeps the new rows when they went to the end, in order.
    if (m_indice.store != &ds || m_indice.filas != antes || ds.recordCount() != antes + int(nuevos.size())) {
        // The index is not patched in this case; when the row count no longer matches, the next
        // localizaDerecho builds it again.
        return;
    }
    for (std::size_t k = 0; k < nuevos.size(); ++k) {
        const int fila = antes + int(k);
        // Confirms that the rows stand at the end in the order given: with 40 rows before and two
        // new ones, these should be rows 40 and 41. If not, the index is dropped, as its positions
        // can't be relied on.
        if (numero.cellAt(fila).asInteger() != nuevos[k].first) {
            m_indice.store = nullptr;
            return;
        }
        m_indice.filaDe.fija(nuevos[k].first, {fila, ds.recordIdAt(fila)});
    }
    // Both marks are brought up to date so that the index still passes as current. The first
    // record's identity matters when the store was empty before, as the first new row is then the
    // first of all.
    m_indice.filas = ds.recordCount();
    m_indice.primera = ds.recordIdAt(0);
}

// Lists the group and company pairs whose rights can be copied and gives the current group as the
// default. Returns false when there is nothing to offer.
bool DmBaseSistema::cargarGruposAccesos(GruposEmpresas &lista, int &iDefault)
{
    iDefault = dmbsEntero(m_grupos, "GR_CODIGO");
    const QString empresa = dmbsTexto(m_empresasAccesos, "CM_CODIGO");
    lista.clear();
    // copyAccesos leaves this shared buffer indexed on AX_NUMERO, so the index is removed before
    // rows of another shape are loaded.
    m_copiarAccesos.setIndexFieldNames(QString());
    const int tipo = m_contexto.tipoCompany ? m_contexto.tipoCompany() : 0;
    m_copiarAccesos.setData(
        esAdministrador()
            ? servidorSistema().getGruposAccesos(iDefault, empresa, tipo).toByteArray()
            : servidorSistema().getEmpresasAccesosGruposAcceso(parametrosAccesos()).toByteArray());
    // The rows are copied out to the list because copyAccesos loads the chosen rights into the
    // same buffer.
    for (m_copiarAccesos.first(); !m_copiarAccesos.eof(); m_copiarAccesos.next()) {
        lista.push_back({dmbsEntero(m_copiarAccesos, "GR_CODIGO"), dmbsTexto(m_copiarAccesos, "GR_DESCRIP"),
                         dmbsTexto(m_copiarAccesos, "CM_CODIGO"), dmbsTexto(m_copiarAccesos, "CM_NOMBRE")});
    }
    return !lista.empty();
}

void DmBaseSistema::copyAccesos(int grupo, const QString &empresa)
{
    // For any other tree the buffer is left as it was, and nothing is asked of the server.
    if (m_arbol != ArbolDerechos::adCardo) {
        return;
    }
    // The buffer may hold another store's copy, indexed on a field that this one lacks.
    m_copiarAccesos.setIndexFieldNames(QString());
    m_copiarAccesos.setData(servidorSistema().getAccesos(grupo, empresa).toByteArray());
    // The index is set after loading, when the buffer has the field, and serves the searches by
    // number in buscaDerechoCopiado.
    m_copiarAccesos.setIndexFieldNames(QStringLiteral("AX_NUMERO"));
}

qint16 DmBaseSistema::buscaDerechoCopiado(int posicion)
{
    // The order of the tests matters: the buffer may be closed, or may still hold the list from
    // cargarGruposAccesos if that has no AX_NUMERO. In those cases, and for a number that was not
    // copied, the answer is 0.
    return m_copiarAccesos.isActive() && m_copiarAccesos.findField(QStringLiteral("AX_NUMERO")) != nullptr &&
                   m_copiarAccesos.locate(QStringLiteral("AX_NUMERO"), OleVariant(posicion))
               ? qint16(dmbsEntero(m_copiarAccesos, "AX_DERECHO"))
               : qint16(0);
}

// Builds the record of another company by moving to its row for a moment and then returning to the
// one that was current. Unlike buildEmpresa, an unknown code throws.
OleVariant DmBaseSistema::getEmpresaAccesos(const QString &empresa)
{
    const QString anterior = dmbsTexto(m_empresasAccesos, "CM_CODIGO");
    const auto regresa = [&] {
        if (!m_empresasAccesos.locate(QStringLiteral("CM_CODIGO"), OleVariant(anterior))) {
            throw Error(QStringLiteral("Error al buscar la Empresa ") + anterior);
        }
    };
    if (!m_empresasAccesos.isActive() ||
        !m_empresasAccesos.locate(QStringLiteral("CM_CODIGO"), OleVariant(empresa))) {
        // A failed search may have moved the current row, so it is put back before the error is
        // thrown. A closed set has no row to return to.
        if (m_empresasAccesos.isActive()) {
            regresa();
        }
        throw Error(QStringLiteral("Error al buscar la Empresa ") + empresa);
    }
    // The overload without arguments reads the current row, so it must run before the return to
    // the earlier company.
    const OleVariant registro = getEmpresaAccesos();
    regresa();
    return registro;
}

void DmBaseSistema::datasetDerechosCrear()
{
    // The definitions are rebuilt from nothing, so the set is closed and cleared first and this
    // method can be called again.
    m_derechos.close();
    m_derechos.clearFieldDefs();
    m_derechos.addFieldDef({QStringLiteral("RI_POS"), FieldType::Integer});
    m_derechos.addFieldDef({QStringLiteral("RI_NIVEL"), FieldType::Integer});
    m_derechos.addFieldDef({QStringLiteral("RI_NOMBRE"), FieldType::String, 255});
    m_derechos.addFieldDef({QStringLiteral("RI_COMENTA"), FieldType::String, 255});
    // One single-character column per bit of a qint16 mask, numbered with two digits: RI_ITEM_00
    // to RI_ITEM_15, with bit 3 in RI_ITEM_03.
    for (int bit = 0; bit < 16; ++bit) {
        m_derechos.addFieldDef(
            {QStringLiteral("RI_ITEM_%1").arg(bit, 2, 10, QLatin1Char('0')), FieldType::String, 1});
    }
    m_derechos.createDataSet();
    // This set is created locally rather than loaded from the server, so no record of its changes
    // is kept for a later send.
    m_derechos.setLogChanges(false);
}

// Has the same eight-element layout as buildEmpresa, but describes the current row of
// m_empresasAccesos. Elements 3 and 6 are the session's user and group, not the group whose rights
// are being edited.
OleVariant DmBaseSistema::getEmpresaAccesos()
{
    OleVariant registro = OleVariant::createArray(0, 7);
    registro.setAt(0, OleVariant(QString()));
    registro.setAt(1, OleVariant(QString()));
    registro.setAt(2, OleVariant(QString()));
    registro.setAt(3, OleVariant(m_contexto.usuario ? m_contexto.usuario() : 0));
    registro.setAt(4, OleVariant(dmbsTexto(m_empresasAccesos, "CM_NIVEL0")));
    registro.setAt(5, OleVariant(dmbsTexto(m_empresasAccesos, "CM_CODIGO")));
    registro.setAt(6, OleVariant(m_contexto.grupoActivo ? m_contexto.grupoActivo() : 0));
    registro.setAt(7, OleVariant(0));
    return registro;
}

// ---- Change notification ----

void DmBaseSistema::notifyDataChange(const std::vector<int> &entidades)
{
    for (const int entidad : entidades) {
        // Only the users' set reacts here; other entities in the list, such as the
        // kEntidadEmpresas announced by grabaEmpresas, are passed over.
        if (entidad == kEntidadUsuarios) {
            m_usuarios.setDataChange();
        }
    }
}

} // namespace cardo
