/*
 * Implements the part of DmSistema that wires the data sets to the server and keeps the access
 * rights, the records of other companies and the additional employee fields. The constructor gives
 * the data sets their fetch, save and lookup handlers, which run later, when a data set is opened,
 * saved or searched. The rights methods first ask arbolSeleccionado() which tree is in use, pass
 * the adCardo tree to DmBaseSistema and work on a local store for the others. They rely on the
 * current rows of cdsGrupos and cdsEmpresasAccesos, so both must be positioned before rights are
 * loaded, searched or saved. Changes to rights stay in the stores until the alEnviarDatos handlers
 * send them.
 */
#include "sistema/dm_sistema.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "server_api/sistema/api_cliente_sistema.h"

namespace cardo {

// The handlers capture this and act on members, so they hold only while the module lives. Inside
// this body the name contexto means the parameter, already moved from, and not the inherited
// method.
DmSistema::DmSistema(ContextoAdministracion contexto, ContextoSistema datos)
    : DmBaseSistema(std::move(contexto))
    , m_datos(std::move(datos))
{
    instalaListasUsuario();
    // The users screen adds and changes its users in their dialog, with record navigation.
    cdsUsuarios().alModificar = [this](VelaClientDataSet &) { modificaUsuarios(true); };
    instalaRoles();
    instalaSupervisores();
    instalaUsuariosSeguridad();
    nombra(m_adicionalesAccesos, "cdsAdicionalesAccesos");
    m_adicionalesAccesos.alEnviarDatos = [this](VelaClientDataSet &ds) {
        // The row being edited is posted first so that its change counts in changeCount; with no
        // changes the server is not called.
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const int grupo = cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger();
        // The rows are read again only after a successful reconciliation. The reload is needed
        // because localizaDerechoAdicional finds a row by LLAVE, which a row appended here lacks
        // until the server assigns it. On a refusal the store is not reloaded, so the user's
        // changes are not replaced.
        if (ds.reconciliar(servidorSistema().grabaAccesosAdicionales(getEmpresaAccesos(), grupo,
                                                                     ds.deltaNull(), errores))) {
            // The new rows take their keys on the server.
            conectaAccesosAdicionales();
            refrescaEmpresasAccesos();
        }
    };
    // The report stores: the reply's rows are of the current group in the current company.
    const auto grabaDiccionario = [this](VelaClientDataSet &ds, bool clasificaciones) {
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        const int grupo = cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger();
        const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
        const OleVariant resultado =
            clasificaciones ? dd.grabaAccesosClasifi(getEmpresaAccesos(), grupo, ds.deltaNull(), errores)
                            : dd.grabaAccesosEntidad(getEmpresaAccesos(), grupo, ds.deltaNull(), errores);
        if (ds.reconciliar(resultado)) {
            refrescaEmpresasAccesos();
        }
    };
    nombra(m_clasificacionesAccesos, "cdsClasificacionesAccesos");
    // grabaDiccionario is captured by copy because it is a local of the constructor and this
    // handler runs after the constructor has ended.
    m_clasificacionesAccesos.alEnviarDatos = [grabaDiccionario](VelaClientDataSet &ds) {
        grabaDiccionario(ds, true);
    };
    nombra(m_entidadesAccesos, "cdsEntidadesAccesos");
    m_entidadesAccesos.alEnviarDatos = [grabaDiccionario](VelaClientDataSet &ds) {
        grabaDiccionario(ds, false);
    };
    for (VelaLookupDataSet *ds : {&m_empresasPortal, &m_empresasSeleccion, &m_empresasBidireccional}) {
        ds->setLookupName(QStringLiteral("Empresas"));
        ds->setLookupKeyField(QStringLiteral("CM_CODIGO"));
        ds->setLookupDescriptionField(QStringLiteral("CM_NOMBRE"));
    }
    nombra(m_empresasPortal, "cdsEmpresasPortal");
    nombra(m_empresasSeleccion, "cdsEmpresasSeleccion");
    nombra(m_empresasBidireccional, "cdsEmpresasBidireccinoal");
    const auto todas = [this](VelaClientDataSet &ds) {
        // The this-> is required: a plain contexto would name the constructor's parameter, which
        // hides the method. The first argument selects the kind of company, -1 for all kinds here
        // and 1 for the selection list below.
        ds.setData(servidorSistema().getEmpresas(-1, this->contexto().grupoActivo()).toByteArray());
    };
    m_empresasPortal.alAdquirirDatos = todas;
    m_empresasBidireccional.alAdquirirDatos = todas;
    m_empresasSeleccion.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(servidorSistema().getEmpresas(1, this->contexto().grupoActivo()).toByteArray());
    };
    nombra(m_clasifiRepEmp, "cdsClasifiRepEmp");
    m_clasifiRepEmp.setLookupName(QStringLiteral("Clasificaciones"));
    m_clasifiRepEmp.setLookupKeyField(QStringLiteral("RC_CODIGO"));
    m_clasifiRepEmp.setLookupDescriptionField(QStringLiteral("RC_NOMBRE"));
    m_clasifiRepEmp.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        try {
            m_empresasPortal.conectar();
            const Field *codigo = cdsEmpresas().findField(QStringLiteral("CM_CODIGO"));
            // The record is built from the current row of cdsEmpresas. When that data set has no
            // CM_CODIGO column the code is empty, and the request still goes out with an empty
            // code.
            const OleVariant registro =
                buildEmpresaPortal(codigo == nullptr ? QString() : codigo->asString());
            ds.setData(servidorSistema().getClasifiEmpresa(registro).toByteArray());
            ds.setIndexFieldNames(QStringLiteral("RC_ORDEN"));
        } catch (const std::exception &) {
            // The company dialog goes on with the classifications it had.
        }
    };
    // The kind of a company by the name of its code; a new company holds the name itself, which
    // shows as it is.
    cdsEmpresas().alCrearCampos = [](VelaClientDataSet &ds) {
        // The field is looked up each time the fields are created, since the handler belongs to
        // the field object; a data set without the column is left alone.
        if (Field *tipo = ds.findField(QStringLiteral("CM_CTRL_RL"))) {
            tipo->events().onGetText = [](const Field &f, bool) {
                static const char *const kCodigos[] = {"3DATOS", "3RECLUTA", "3VISITA",
                                                       "3OTRO",  "3PRESUP",  "3PRUEBA"};
                // Parallel to kCodigos by index, and not in numeric order at the end: "3PRESUP" is
                // at index 4 and gives 5, while "3PRUEBA" is at index 5 and gives 4. A new code
                // needs an entry at the same index in both arrays, because the loop is bounded by
                // kCodigos alone. The comparison is exact, so a code in other case or with blanks
                // is shown as it is.
                static const int kTipos[] = {0, 1, 2, 3, 5, 4};
                const QString codigo = f.asString();
                for (std::size_t i = 0; i < std::size(kCodigos); ++i) {
                    if (codigo == QLatin1String(kCodigos[i])) {
                        return obtieneElemento(ListasFijas::lfTipoCompanyName, kTipos[i]);
                    }
                }
                return codigo;
            };
        }
    };
    nombra(m_empleadosPortal, "cdsEmpleadosPortal");
    m_empleadosPortal.setLookupName(QStringLiteral("Empleados"));
    m_empleadosPortal.setLookupKeyField(QStringLiteral("CB_CODIGO"));
    m_empleadosPortal.setLookupDescriptionField(QStringLiteral("PRETTYNAME"));
    // Finds the typed employee in the company of the source row, which is the supervisor's data
    // set when one was set and cdsUsuarios otherwise. With a null or blank company it returns
    // without touching ok or descripcion, so the caller's values stand.
    m_empleadosPortal.onLookupKey = [this](VelaLookupDataSet &ds, bool &ok, const QString &,
                                           const QString &key, QString &descripcion) {
        ClientDataSet &fuente = m_fuenteEmpleadoPortal != nullptr ? *m_fuenteEmpleadoPortal : cdsUsuarios();
        const Field *empresa = fuente.findField(QStringLiteral("CM_CODIGO"));
        const QString codigo =
            empresa == nullptr || empresa->isNull() ? QString() : empresa->asString().trimmed();
        if (codigo.isEmpty()) {
            return;
        }
        // With siempre false an employee that is not found leaves the previous row loaded. When
        // found, leeEmpleadoPortal has just put the employee into this same data set, which is why
        // the description can be read from ds.
        ok = leeEmpleadoPortal(codigo, key, false);
        if (ok) {
            descripcion = ds.field(QStringLiteral("PRETTYNAME")).asString();
        }
    };
    nombra(m_terminales, "cdsTerminales");
    m_terminales.setLookupName(QStringLiteral("Terminales"));
    m_terminales.setLookupKeyField(QStringLiteral("TE_CODIGO"));
    m_terminales.setLookupDescriptionField(QStringLiteral("TE_NOMBRE"));
    m_terminales.setLookupActivoField(QStringLiteral("TE_ACTIVO"));
    instalaCatalogos();
}

// Gives the store behind the selected tree, or null for a value outside the four trees, so a
// caller must be ready for null.
VelaClientDataSet *DmSistema::getcdsAccesos()
{
    switch (arbolSeleccionado()) {
    case ArbolDerechos::adCardo:
        return DmBaseSistema::getcdsAccesos();
    case ArbolDerechos::adClasifi:
        return &m_clasificacionesAccesos;
    case ArbolDerechos::adEntidades:
        return &m_entidadesAccesos;
    case ArbolDerechos::adAdicionales:
        return &m_adicionalesAccesos;
    }
    return nullptr;
}

void DmSistema::conectaAccesos(QString &grupo, QString &empresa)
{
    if (arbolSeleccionado() == ArbolDerechos::adCardo) {
        DmBaseSistema::conectaAccesos(grupo, empresa);
        return;
    }
    // grupo and empresa are outputs: they receive the names of the current group and company. The
    // additional-data store is not loaded here, even when its tree is selected;
    // conectaAccesosAdicionales does that.
    grupo = cdsGrupos().field(QStringLiteral("GR_DESCRIP")).asString();
    empresa = cdsEmpresasAccesos().field(QStringLiteral("CM_NOMBRE")).asString();
    const OleVariant registro = getEmpresaAccesos();
    const int codigo = cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger();
    const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
    m_clasificacionesAccesos.setData(dd.getDerechosClasifi(registro, codigo).toByteArray());
    m_entidadesAccesos.setData(dd.getDerechosEntidades(registro, codigo).toByteArray());
}

// The key is made of three columns, for example "CM_CODIGO;GR_CODIGO;RC_CODIGO", and the values
// must keep that order. A match becomes the current row, and the callers read or edit that row
// right after. A closed store counts as no match.
bool DmSistema::localizaDerechoDiccionario(VelaClientDataSet &ds, const char *numero, int posicion)
{
    return ds.isActive() &&
           ds.locate(QStringLiteral("CM_CODIGO;GR_CODIGO;") + QLatin1String(numero),
                     QList<OleVariant>{
                         OleVariant(cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString()),
                         OleVariant(cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger()),
                         OleVariant(posicion)});
}

// The result 0 stands both for a row whose mask is 0 and for a missing row or a closed store;
// callers cannot tell them apart.
qint16 DmSistema::buscaDerechoClasificaciones(int posicion)
{
    return localizaDerechoDiccionario(m_clasificacionesAccesos, "RC_CODIGO", posicion)
               ? qint16(m_clasificacionesAccesos.field(QStringLiteral("RA_DERECHO")).asInteger())
               : qint16(0);
}

qint16 DmSistema::buscaDerechoEntidades(int posicion)
{
    return localizaDerechoDiccionario(m_entidadesAccesos, "EN_CODIGO", posicion)
               ? qint16(m_entidadesAccesos.field(QStringLiteral("RE_DERECHO")).asInteger())
               : qint16(0);
}

// Changes the node's row in the local store or appends one when there is none, also for a mask of
// 0. The store must be open, since a closed one is taken as having no row and goes to the append.
void DmSistema::grabaDerechoDiccionario(VelaClientDataSet &ds, const char *numero, const char *mascara,
                                        int posicion, qint16 derecho)
{
    Field *campo = nullptr;
    if (localizaDerechoDiccionario(ds, numero, posicion)) {
        campo = &ds.field(QLatin1String(mascara));
        // The stored value is narrowed to 16 bits before comparing, as the search methods do when
        // they return it. A stored 65535 therefore equals a derecho of -1 and is left alone.
        // Stopping here keeps an unchanged row out of the pending changes.
        if (qint16(campo->asInteger()) == derecho) {
            return;
        }
        ds.edit();
    } else {
        agregaFilaDerecho(ds);
        ds.field(QLatin1String(numero)).setAsInteger(posicion);
        campo = &ds.field(QLatin1String(mascara));
    }
    campo->setAsInteger(derecho);
    ds.post();
}

// Leaves the new row open with just its group and company filled in. The caller must still set the
// node's code and the mask and then post it.
void DmSistema::agregaFilaDerecho(VelaClientDataSet &ds)
{
    ds.append();
    ds.field(QStringLiteral("GR_CODIGO"))
        .setAsInteger(cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger());
    ds.field(QStringLiteral("CM_CODIGO"))
        .setAsString(cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString());
}

// Loads the rights of another group and company into cdsCopiarAccesos, which the
// buscaDerechoCopiado methods and copiaDerechosAdicionales read afterwards. The current group's
// own rights are not changed. The first switch settles the index field and hands over the adCardo
// tree; the second fetches the rows.
void DmSistema::copyAccesos(int grupo, const QString &empresa)
{
    VelaClientDataSet &copia = cdsCopiarAccesos();
    const char *indice = nullptr;
    switch (arbolSeleccionado()) {
    case ArbolDerechos::adCardo:
        DmBaseSistema::copyAccesos(grupo, empresa);
        return;
    case ArbolDerechos::adClasifi:
        indice = "RC_CODIGO";
        break;
    case ArbolDerechos::adEntidades:
        indice = "EN_CODIGO";
        break;
    case ArbolDerechos::adAdicionales:
        indice = "GX_CODIGO";
        break;
    }
    if (indice == nullptr) {
        return;
    }
    // The record names the company; the group copied from travels apart.
    const OleVariant registro = getEmpresaAccesos(empresa);
    const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
    // The index is cleared before the data changes because the last copy may have been of another
    // tree: an index on RC_CODIGO names a column that rows keyed by EN_CODIGO or GX_CODIGO need
    // not have. The new index is set once its rows are loaded.
    copia.setIndexFieldNames(QString());
    switch (arbolSeleccionado()) {
    case ArbolDerechos::adClasifi:
        copia.setData(dd.getDerechosClasifi(registro, grupo).toByteArray());
        break;
    case ArbolDerechos::adEntidades:
        copia.setData(dd.getDerechosEntidades(registro, grupo).toByteArray());
        break;
    default:
        copia.setData(servidorSistema().getDerechosAdicionales(registro, grupo).toByteArray());
        break;
    }
    copia.setIndexFieldNames(QLatin1String(indice));
}

// Both columns are checked before the search because the copy may still hold the rows of another
// tree. A closed copy, a missing column or a missing row gives 0.
qint16 DmSistema::derechoCopiado(const char *numero, const OleVariant &valor, const char *mascara)
{
    VelaClientDataSet &copia = cdsCopiarAccesos();
    return copia.isActive() && copia.findField(QLatin1String(numero)) != nullptr &&
                   copia.findField(QLatin1String(mascara)) != nullptr &&
                   copia.locate(QLatin1String(numero), valor)
               ? qint16(copia.field(QLatin1String(mascara)).asInteger())
               : qint16(0);
}

qint16 DmSistema::buscaDerechoCopiadoClasificaciones(int posicion)
{
    return derechoCopiado("RC_CODIGO", OleVariant(posicion), "RA_DERECHO");
}

qint16 DmSistema::buscaDerechoCopiadoEntidades(int posicion)
{
    return derechoCopiado("EN_CODIGO", OleVariant(posicion), "RE_DERECHO");
}

qint16 DmSistema::buscaDerechoCopiadoAdicionales(int posicion)
{
    // The node's number is turned into its stored row and that row's GX_CODIGO is searched in the
    // copy. A node numbered 9999 has no stored row, so it gives 0 here even if the copy holds its
    // group. A successful search moves the current row of m_adicionalesAccesos.
    if (posicion <= kBaseAdicionales || !localizaDerechoAdicional(posicion)) {
        return 0;
    }
    return derechoCopiado("GX_CODIGO",
                          OleVariant(m_adicionalesAccesos.field(QStringLiteral("GX_CODIGO")).asString()),
                          "GX_DERECHO");
}

void DmSistema::copiaDerechosAdicionales()
{
    VelaClientDataSet &ds = m_adicionalesAccesos;
    VelaClientDataSet &copia = cdsCopiarAccesos();
    // The GX_CODIGO test turns away a copy taken for another tree; without it the loop below would
    // first set the stored masks to 0 and then find no column to copy from.
    if (!ds.isActive() || !copia.isActive() || copia.findField(QStringLiteral("GX_CODIGO")) == nullptr) {
        return;
    }
    // This pass must come before the copying one, or it would wipe the masks just copied. With
    // stored rows A=3 and B=1 and a copy of A=7 and C=2, the result is A=7, B=0 and C=2. Rows
    // already at 0 are not edited, so they add no pending change.
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.field(QStringLiteral("GX_DERECHO")).asInteger() != 0) {
            ds.edit();
            ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(0);
            ds.post();
        }
    }
    for (copia.first(); !copia.eof(); copia.next()) {
        const QString codigo = copia.field(QStringLiteral("GX_CODIGO")).asString();
        const int mascara = copia.field(QStringLiteral("GX_DERECHO")).asInteger();
        // The group code is enough as a key here because the store was loaded for one group and
        // one company.
        if (ds.locate(QStringLiteral("GX_CODIGO"), OleVariant(codigo))) {
            if (ds.field(QStringLiteral("GX_DERECHO")).asInteger() != mascara) {
                ds.edit();
                ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(mascara);
                ds.post();
            }
            continue;
        }
        agregaFilaDerecho(ds);
        ds.field(QStringLiteral("GX_CODIGO")).setAsString(codigo);
        ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(mascara);
        ds.post();
    }
}

OleVariant DmSistema::buildEmpresaPortal(const QString &codigo)
{
    return registroDeEmpresa(m_empresasPortal, codigo);
}

// Builds the six-element record that names a company to the server; the array bounds 0 to 5 are
// both included. The search ignores case and, when it finds the company, the list's own spelling
// of the code is sent instead of the typed one. An unknown company goes with the code as given and
// an empty CM_NIVEL0. Element 3 is the session's user, or 0 when no source for it was set. A match
// moves the current row of the list.
OleVariant DmSistema::registroDeEmpresa(VelaLookupDataSet &empresas, const QString &codigo)
{
    empresas.conectar();
    const bool hay = empresas.locate(QStringLiteral("CM_CODIGO"), OleVariant(codigo),
                                     LocateOptions{.caseInsensitive = true});
    OleVariant registro = OleVariant::createArray(0, 5);
    registro.setAt(0, OleVariant(QString()));
    registro.setAt(1, OleVariant(QString()));
    registro.setAt(2, OleVariant(QString()));
    registro.setAt(3, OleVariant(contexto().usuario ? contexto().usuario() : 0));
    registro.setAt(4, OleVariant(hay ? empresas.field(QStringLiteral("CM_NIVEL0")).asString() : QString()));
    registro.setAt(5, OleVariant(hay ? empresas.field(QStringLiteral("CM_CODIGO")).asString() : codigo));
    return registro;
}

bool DmSistema::leeEmpleadoPortal(const QString &empresa, const QString &empleado, bool siempre)
{
    m_empresasPortal.conectar();
    bool esNumero = false;
    // Blanks around the number are accepted, so " 123 " asks for employee 123, while "12a" or an
    // empty text asks for employee 0.
    const int numero = empleado.trimmed().toInt(&esNumero);
    OleVariant datos;
    const bool hay = APIClienteLogin::getSingleton().getLookupEmpleado(buildEmpresaPortal(empresa),
                                                                       esNumero ? numero : 0, datos, 0);
    // siempre decides what a failed search does to the previous employee: the key lookup keeps it,
    // while setEmpresaPortal replaces it with whatever came back.
    if (hay || siempre) {
        // The data set is closed and its field definitions dropped first, so that the columns of
        // the earlier packet do not carry over to the new one.
        m_empleadosPortal.close();
        m_empleadosPortal.clearFieldDefs();
        m_empleadosPortal.setData(datos.toByteArray());
    }
    return hay;
}

void DmSistema::setEmpresaPortal(const QString &empresa, const QString &empleado)
{
    if (empresa.trimmed().isEmpty()) {
        return;
    }
    // The result is ignored on purpose of siempre being true: an employee that does not exist must
    // not leave the one read before on show.
    leeEmpleadoPortal(empresa, empleado, true);
}

void DmSistema::getListaClasifiEmpresa(std::vector<ClasificacionReporte> &lista)
{
    lista.clear();
    // This line goes in before the server is asked, so the list has it as its first entry even
    // when nothing else can be read.
    lista.push_back({QString::fromUtf8("Sin Restricción"), kSinRestriccion});
    try {
        // The fetch handler of m_clasifiRepEmp swallows its own failures, so reaching the loop
        // does not prove that the read succeeded; the loop lists whatever rows the data set holds
        // then.
        m_clasifiRepEmp.refrescar();
        for (m_clasifiRepEmp.first(); !m_clasifiRepEmp.eof(); m_clasifiRepEmp.next()) {
            lista.push_back({m_clasifiRepEmp.field(QStringLiteral("RC_NOMBRE")).asString(),
                             m_clasifiRepEmp.field(QStringLiteral("RC_CODIGO")).asInteger()});
        }
    } catch (const std::exception &) {
        // The lines read so far stay.
    }
}

void DmSistema::conectaAccesosAdicionales()
{
    const int grupo = cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger();
    m_adicionalesAccesos.setData(
        servidorSistema().getDerechosAdicionales(getEmpresaAccesos(), grupo).toByteArray());
}

// Works on the server alone. The local store does not get the new rows or their keys until
// conectaAccesosAdicionales is called afterwards.
void DmSistema::grabaBaseAdicionales()
{
    servidorSistema().grabaBaseAdicionales(getEmpresaAccesos(),
                                           cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger());
}

// Turns a node's number back into the row's key: 10004 - 9999 looks for LLAVE 5. Callers first
// check that posicion is above kBaseAdicionales, as 9999 itself stands for a group without a row.
// A match becomes the current row, which the callers then read or edit.
bool DmSistema::localizaDerechoAdicional(int posicion)
{
    return m_adicionalesAccesos.isActive() &&
           m_adicionalesAccesos.locate(
               QStringLiteral("GR_CODIGO;LLAVE"),
               QList<OleVariant>{OleVariant(cdsGrupos().field(QStringLiteral("GR_CODIGO")).asInteger()),
                                 OleVariant(posicion - kBaseAdicionales)});
}

qint16 DmSistema::buscaDerechoAdicionales(int posicion)
{
    return posicion > kBaseAdicionales && localizaDerechoAdicional(posicion)
               ? qint16(m_adicionalesAccesos.field(QStringLiteral("GX_DERECHO")).asInteger())
               : qint16(0);
}

// Stores the mask of one node in the store of the selected tree. escritor and codigo matter in two
// places: both go to the base class for the adCardo tree, and codigo identifies an additional-data
// group that has no stored row yet.
void DmSistema::grabaDerecho(int posicion, qint16 derecho, const EscritorBitacora &escritor,
                             const QString &codigo)
{
    if (arbolSeleccionado() == ArbolDerechos::adCardo) {
        DmBaseSistema::grabaDerecho(posicion, derecho, escritor, codigo);
        return;
    }
    if (arbolSeleccionado() == ArbolDerechos::adClasifi) {
        grabaDerechoDiccionario(m_clasificacionesAccesos, "RC_CODIGO", "RA_DERECHO", posicion, derecho);
        return;
    }
    if (arbolSeleccionado() == ArbolDerechos::adEntidades) {
        grabaDerechoDiccionario(m_entidadesAccesos, "EN_CODIGO", "RE_DERECHO", posicion, derecho);
        return;
    }
    VelaClientDataSet &ds = m_adicionalesAccesos;
    if (posicion > kBaseAdicionales && localizaDerechoAdicional(posicion)) {
        if (ds.field(QStringLiteral("GX_DERECHO")).asInteger() != derecho) {
            ds.edit();
            ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(derecho);
            ds.post();
        }
        return;
    }
    // A group without a stored row is known by its code, never by its caption: two groups may
    // share a title.
    VelaLookupDataSet &grupos = datos().cdsGruposAdic();
    // All checks come before the store is touched, so the error leaves it without a half-made row.
    // A blank code, a closed cdsGruposAdic and a code it does not hold are all refused.
    if (codigo.trimmed().isEmpty() || !grupos.isActive() ||
        !grupos.locate(QStringLiteral("GX_CODIGO"), OleVariant(codigo))) {
        throw Error(QStringLiteral("Error al grabar los derechos de acceso de datos adicionales"));
    }
    // The group may have been appended by an earlier call and not sent yet. Such a row has no
    // server key, so its node still cannot be found by number; searching by code keeps a second
    // save from appending the same group twice.
    if (ds.locate(QStringLiteral("GX_CODIGO"), OleVariant(codigo))) {
        ds.edit();
    } else {
        agregaFilaDerecho(ds);
        ds.field(QStringLiteral("GX_CODIGO")).setAsString(codigo);
    }
    ds.field(QStringLiteral("GX_DERECHO")).setAsInteger(derecho);
    ds.post();
}

void DmSistema::empresasGrabadas()
{
    cdsSistBaseDatosLookUp().refrescar();
}

// The base class handles the list first, then the data sets of this module are marked. Numbers
// without a case here are ignored.
void DmSistema::notifyDataChange(const std::vector<int> &entidades)
{
    DmBaseSistema::notifyDataChange(entidades);
    for (const int entidad : entidades) {
        switch (entidad) {
        // This number marks the terminals as well as the pending punches, while kEntidadTerminales
        // marks the terminals alone.
        case kEntidadTerminalesPoll:
            m_poll.setDataChange();
            m_terminales.setDataChange();
            break;
        case kEntidadDispositivos:
            m_datos.cdsSistLstDispositivos().setDataChange();
            break;
        case kEntidadTerminales:
            m_terminales.setDataChange();
            break;
        default:
            break;
        }
    }
}

// Refreshes the groups before rebuilding m_camposAdic and m_clasificaciones. The three methods
// below read m_camposAdic and not the data sets, so changed definitions do not reach them until
// this has run.
void DmSistema::leeAdicionales()
{
    m_datos.cdsGruposAdic().refrescar();
    m_datos.cargaCamposAdicionales(m_camposAdic, m_clasificaciones, true);
}

QString DmSistema::getNameTabAdic(int entidad) const
{
    for (int i = 0; i < m_camposAdic.count(); ++i) {
        const CampoAdicional &campo = m_camposAdic.at(i);
        // The type is tested along with the entity, so a field of another kind that carries the
        // same entity number does not match. With several matches the first in the model's order
        // wins.
        if (campo.tipo == ExCampoTipo::xctTabla && campo.entidad == entidad) {
            return campo.letrero;
        }
    }
    return {};
}

void DmSistema::asignaAdicionalesDefault(ClientDataSet &registro) const
{
    for (int i = 0; i < m_camposAdic.count(); ++i) {
        const CampoAdicional &campo = m_camposAdic.at(i);
        if (campo.clasificacion.trimmed().isEmpty()) {
            continue;
        }
        // field() is used here and raises an error for a missing column, whereas
        // revisaAdicionalesRequeridos uses findField and skips it.
        Field &destino = registro.field(campo.campo);
        switch (campo.tipo) {
        case ExCampoTipo::xctBooleano:
        case ExCampoTipo::xctBoolStr:
            // Blankness is judged on the trimmed text but the default is stored untrimmed: "  "
            // becomes "N", while "S" stays "S".
            destino.setAsString(campo.valorDefault.trimmed().isEmpty() ? QStringLiteral("N")
                                                                       : campo.valorDefault);
            break;
        case ExCampoTipo::xctFecha:
            destino.setAsDateTime(textoAFecha(campo.valorDefault));
            break;
        default:
            destino.setAsString(campo.valorDefault);
            break;
        }
    }
}

void DmSistema::revisaAdicionalesRequeridos(const ClientDataSet &registro) const
{
    for (int i = 0; i < m_camposAdic.count(); ++i) {
        const CampoAdicional &campo = m_camposAdic.at(i);
        // A null f gathers every reason to skip: the field is not required, has no group, or has
        // no column in this record.
        const Field *f = campo.obligatorio && !campo.clasificacion.trimmed().isEmpty()
                             ? registro.findField(campo.campo)
                             : nullptr;
        if (f == nullptr) {
            continue;
        }
        // The check follows the type of the record's column and not campo.tipo, so it depends on
        // how the value is actually stored.
        const FieldType tipo = f->dataType();
        if (tipo == FieldType::Date || tipo == FieldType::DateTime) {
            if (f->isNull() || f->asDateTime().isEmpty()) {
                throw Error(campo.letrero + QStringLiteral(" es una fecha inválida"));
            }
        } else if (isNumericType(tipo)) {
            // Zero counts as not filled in, so a required number can never be saved as 0; 0.5
            // passes. Null is tested before the value is read.
            if (f->isNull() || f->asFloat() == 0.0) {
                throw Error(campo.letrero + QStringLiteral(" no puede ser cero"));
            }
        } else if (f->asString().trimmed().isEmpty()) {
            throw Error(campo.letrero + QString::fromUtf8(" no puede quedar vacío"));
        }
    }
}

void DmSistema::conectaGrupoAdAdmin(const OleVariant &empresa)
{
    OleVariant campos;
    // One call brings both packets: the groups as its result and the fields through campos, which
    // is why campos is read after it. These are the data sets that leeAdicionales works from, but
    // m_camposAdic is not rebuilt here.
    m_datos.cdsGruposAdic().setData(servidorSistema().getGruposAdic(empresa, campos).toByteArray());
    m_datos.cdsCamposAdic().setData(campos.toByteArray());
}

} // namespace cardo
