#include "catalogos/dm_catalogos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "server_api/catalogos/api_cliente_catalogos.h"
#include "server_api/catalogos/catalogos_numeros.h"

namespace cardo {

namespace {

bool catalogosVacio(ClientDataSet &ds, const char *campo)
{
    return ds.field(QString::fromLatin1(campo)).asString().trimmed().isEmpty();
}

} // namespace

DmCatalogos::DmCatalogos(ContextoCatalogos contexto)
    : m_contexto(std::move(contexto))
{
    instala(m_conceptos, kCatalogoConceptos);
    m_conceptos.setLookupKeyField(QStringLiteral("CO_NUMERO"));
    m_conceptos.setLookupDescriptionField(QStringLiteral("CO_DESCRIP"));
    m_conceptos.setLookupActivoField(QStringLiteral("CO_ACTIVO"));
    m_conceptos.setUsaCache(true);
    m_conceptos.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(servidorCatalogos().getConceptos(m_contexto.empresa()).toByteArray());
    };
    // Read here only: the concepts are edited by their own catalogue.
    m_conceptos.alEnviarDatos = nullptr;
    m_conceptos.alModificar = nullptr;
    m_conceptos.events().afterPost = nullptr;
    m_conceptos.events().afterDelete = nullptr;
    instalaTools();
    instalaTiposSat();
    instalaTablasAmortizacion();
    instalaCostosAmortizacion();
}

DmCatalogos::~DmCatalogos() = default;

APIClienteCatalogos &DmCatalogos::servidorCatalogos() const
{
    return APIClienteCatalogos::getSingleton();
}

VelaLookupDataSet *DmCatalogos::lookup(const QString &nombre)
{
    for (VelaLookupDataSet *ds :
         {&m_conceptos, &m_tools, &m_tiposSat, &m_tablasAmortizacion, &m_costosAmortizacion}) {
        if (ds->name() == nombre) {
            return ds;
        }
    }
    return nullptr;
}

void DmCatalogos::validaCodigo(ClientDataSet &dataSet, const QString &campo)
{
    if (dataSet.field(campo).asString().trimmed().isEmpty()) {
        throw DataSetError(QString::fromUtf8("El Código No Puede Quedar Vacío"));
    }
}

void DmCatalogos::instala(VelaLookupDataSet &ds, const DescriptorCatalogo &catalogo)
{
    const int derecho = catalogo.derecho;
    ds.setName(QString::fromLatin1(catalogo.dataSet));
    if (*catalogo.lookupName != '\0') {
        ds.setLookupName(QString::fromUtf8(catalogo.lookupName));
    }
    ds.setOwnerName(QStringLiteral("dmCatalogos"));
    ds.alModificar = [this](VelaClientDataSet &d) {
        if (abreEdicion) {
            abreEdicion(d.name());
        }
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { grabaCatalogo(d); };
    ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
    // A duplicate that the local engine catches (a catalogue read from its cache file).
    ds.events().onPostError = [](ClientDataSet &, const DataSetError &error, DataAction &action) {
        dsDialogoError(QStringLiteral("Error"), mensajeErrorBaseDatos(error));
        action = DataAction::Abort;
    };
    ds.onGetRights = [this, derecho](VelaClientDataSet &, int right, bool &hasRights) {
        hasRights = m_contexto.tieneDerecho && m_contexto.tieneDerecho(derecho, right);
    };
}

void DmCatalogos::grabaCatalogo(VelaClientDataSet &ds)
{
    int numero = 0;
    if (&ds == &m_tools) {
        numero = kCatalogoTools.numero;
    } else if (&ds == &m_tiposSat) {
        numero = kCatalogoTiposSAT.numero;
    } else if (&ds == &m_tablasAmortizacion) {
        numero = kCatalogoTablasAmortizacion.numero;
    } else {
        return;
    }
    ds.postData();
    if (ds.changeCount() <= 0) {
        return;
    }
    int errores = 0;
    ds.reconciliar(servidorCatalogos().grabaCatalogo(m_contexto.empresa(), numero, ds.deltaNull(), errores));
}

void DmCatalogos::instalaTools()
{
    instala(m_tools, kCatalogoTools);
    m_tools.setLookupKeyField(QStringLiteral("TO_CODIGO"));
    m_tools.setLookupDescriptionField(QStringLiteral("TO_DESCRIP"));
    m_tools.setUsaCache(true);
    m_tools.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(servidorCatalogos().getTools(m_contexto.empresa()).toByteArray());
        // The server is the judge of duplicate keys: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TO_CODIGO"));
    };
    m_tools.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *c : {"TO_NUMERO", "TO_COSTO", "TO_VAL_REP", "TO_VAL_BAJ"}) {
            d.maskPesos(QString::fromLatin1(c));
        }
        d.listaFija(QStringLiteral("TO_DESCTO"), ListasFijas::lfDescuentoTools);
    };
    m_tools.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TO_DESCTO")).setAsInteger(0);
        d.field(QStringLiteral("TO_VIDA")).setAsInteger(0);
    };
    m_tools.events().beforePost = [](ClientDataSet &d) {
        validaCodigo(d, QStringLiteral("TO_CODIGO"));
        if (d.field(QStringLiteral("TO_DESCTO")).asInteger() != 0 &&
            d.field(QStringLiteral("TO_VIDA")).asInteger() < 1) {
            d.field(QStringLiteral("TO_VIDA")).focusControl();
            throw DataSetError(QStringLiteral("Eligió Tipo De Descuento Que Requiere Indicar La Vida Util"));
        }
    };
    // Each post and each delete reaches the server at once.
    m_tools.events().afterPost = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
    m_tools.events().afterDelete = m_tools.events().afterPost;
}

void DmCatalogos::instalaTiposSat()
{
    instala(m_tiposSat, kCatalogoTiposSAT);
    m_tiposSat.setLookupKeyField(QStringLiteral("TB_CODIGO"));
    m_tiposSat.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    m_tiposSat.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
    m_tiposSat.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(servidorCatalogos().getTiposSAT(m_contexto.empresa()).toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    m_tiposSat.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("TB_SAT_CLA"), ListasFijas::lfClaseConceptosSAT);
    };
    m_tiposSat.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        d.field(QStringLiteral("TB_SAT_CLA")).setAsInteger(0);
    };
    m_tiposSat.events().beforePost = [](ClientDataSet &d) {
        if (catalogosVacio(d, "TB_CODIGO")) {
            d.field(QStringLiteral("TB_CODIGO")).focusControl();
            throw DataSetError(QString::fromUtf8("Código no puede quedar vacío"));
        }
    };
    // The dialog's OK sends a post; a delete is sent at once.
    m_tiposSat.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
}

void DmCatalogos::instalaTablasAmortizacion()
{
    VelaLookupDataSet &t = m_tablasAmortizacion;
    instala(t, kCatalogoTablasAmortizacion);
    t.setLookupKeyField(QStringLiteral("AT_CODIGO"));
    t.setLookupDescriptionField(QStringLiteral("AT_DESCRIP"));
    t.setLookupActivoField(QStringLiteral("AT_ACTIVO"));
    t.alAdquirirDatos = [this](VelaClientDataSet &d) {
        OleVariant costos;
        const OleVariant tablas = servidorCatalogos().getTablasAmortizacion(m_contexto.empresa(), costos);
        d.setData(tablas.toByteArray());
        d.setUniqueKeyFields(QString());
        d.setIndexFieldNames(QStringLiteral("AT_CODIGO"));
        m_costosAmortizacion.setData(costos.toByteArray());
        m_costosAmortizacion.setUniqueKeyFields(QString());
        m_costosAmortizacion.setIndexFieldNames(QStringLiteral("AT_CODIGO;AC_EDADINI"));
    };
    t.events().onNewRecord = [](ClientDataSet &d) {
        d.field(QStringLiteral("AT_ACTIVO")).setAsString(QStringLiteral("S"));
    };
    t.events().beforePost = [this](ClientDataSet &d) {
        validaCodigo(d, QStringLiteral("AT_CODIGO"));
        if (catalogosVacio(d, "AT_DESCRIP")) {
            d.field(QStringLiteral("AT_DESCRIP")).focusControl();
            throw DataSetError(QString::fromUtf8("Descripción No Puede Quedar Vacía"));
        }
        m_costosAmortizacion.postData();
    };
    t.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        m_costosAmortizacion.postData();
        bool aceptada = true;
        if (d.changeCount() > 0) {
            int errores = 0;
            aceptada = d.reconciliar(servidorCatalogos().grabaCatalogo(
                m_contexto.empresa(), kCatalogoTablasAmortizacion.numero, d.deltaNull(), errores));
        }
        // The costs of a table that the server refused would land on the table of that code.
        if (aceptada) {
            m_costosAmortizacion.enviar();
        }
    };
    t.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (!d.enviando()) {
            d.enviar();
        }
    };
    t.events().afterCancel = [this](ClientDataSet &) { m_costosAmortizacion.cancelUpdates(); };
}

void DmCatalogos::instalaCostosAmortizacion()
{
    VelaLookupDataSet &c = m_costosAmortizacion;
    c.setName(QString::fromLatin1(kCatalogoCostosAmortizacion.dataSet));
    c.setOwnerName(QStringLiteral("dmCatalogos"));
    c.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        return reconciliaErrorGeneral(row, kind, error);
    };
    c.onGetRights = [this](VelaClientDataSet &, int right, bool &hasRights) {
        hasRights =
            m_contexto.tieneDerecho && m_contexto.tieneDerecho(kCatalogoCostosAmortizacion.derecho, right);
    };
    c.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskPesos(QStringLiteral("AC_CHOMBRE"));
        d.maskPesos(QStringLiteral("AC_CMUJER"));
    };
    c.events().onNewRecord = [this](ClientDataSet &d) {
        d.field(QStringLiteral("AT_CODIGO"))
            .setAsString(m_tablasAmortizacion.field(QStringLiteral("AT_CODIGO")).asString());
        d.field(QStringLiteral("AC_CHOMBRE")).setAsFloat(0);
        d.field(QStringLiteral("AC_CMUJER")).setAsFloat(0);
    };
    c.events().beforePost = [this](ClientDataSet &d) { validaCosto(d); };
    c.events().afterPost = [this](ClientDataSet &) {
        if (m_listaCostoSGM) {
            llenarListaCostosSGM();
        }
    };
    c.events().afterDelete = c.events().afterPost;
    c.alEnviarDatos = [this](VelaClientDataSet &d) {
        d.postData();
        if (d.changeCount() <= 0) {
            return;
        }
        int errores = 0;
        d.reconciliar(
            servidorCatalogos().grabaCostosTablaAmort(m_contexto.empresa(), d.deltaNull(), errores));
    };
}

void DmCatalogos::validaCosto(ClientDataSet &d) const
{
    const int inicio = d.field(QStringLiteral("AC_EDADINI")).asInteger();
    const int fin = d.field(QStringLiteral("AC_EDADFIN")).asInteger();
    if (inicio < 0 || fin < 0) {
        throw DataSetError(QStringLiteral("El rango de Edad debe ser Mayor a 0 (Cero)"));
    }
    if (d.field(QStringLiteral("AC_CHOMBRE")).asCurrency() < Currency() ||
        d.field(QStringLiteral("AC_CMUJER")).asCurrency() < Currency()) {
        throw DataSetError(QStringLiteral("El costo debe ser Mayor a 0 (Cero)"));
    }
    if (fin < inicio) {
        throw DataSetError(
            QString::fromUtf8("La Edad de Inicio debe ser menor ó igual a la Edad Final del Rango"));
    }
    if (!m_listaCostoSGM) {
        return;
    }
    int propio = 0;
    if (d.state() == DataSetState::Edit) {
        const int viejoInicio = d.field(QStringLiteral("AC_EDADINI")).oldValue().toInt();
        const int viejoFin = d.field(QStringLiteral("AC_EDADFIN")).oldValue().toInt();
        for (const CostoSGM &c : *m_listaCostoSGM) {
            if (c.edadInicial == viejoInicio && c.edadFin == viejoFin) {
                propio = c.indice;
                break;
            }
        }
    }
    for (const CostoSGM &c : *m_listaCostoSGM) {
        if (c.indice == propio) {
            continue;
        }
        if (c.edadInicial <= inicio && inicio <= c.edadFin) {
            throw DataSetError(QStringLiteral("La Edad Inicial Esta dentro de Otro Rango de Edad"));
        }
        if (c.edadInicial <= fin && fin <= c.edadFin) {
            throw DataSetError(QStringLiteral("La Edad Fin Esta dentro de Otro Rango de Edad"));
        }
    }
}

void DmCatalogos::creaListaCostoSGM()
{
    m_listaCostoSGM.emplace();
    llenarListaCostosSGM();
}

void DmCatalogos::liberaListaCostoSGM()
{
    m_listaCostoSGM.reset();
}

void DmCatalogos::llenarListaCostosSGM()
{
    if (!m_listaCostoSGM) {
        m_listaCostoSGM.emplace();
    }
    m_listaCostoSGM->clear();
    VelaLookupDataSet &c = m_costosAmortizacion;
    if (!c.isActive() || c.isEditing()) {
        return;
    }
    c.disableControls();
    const RecordId marca = c.bookmark();
    int indice = 1;
    for (c.first(); !c.eof(); c.next()) {
        m_listaCostoSGM->push_back({indice++, c.field(QStringLiteral("AC_EDADINI")).asInteger(),
                                    c.field(QStringLiteral("AC_EDADFIN")).asInteger()});
    }
    if (c.bookmarkValid(marca)) {
        c.gotoBookmark(marca);
    }
    c.enableControls();
}

} // namespace cardo
