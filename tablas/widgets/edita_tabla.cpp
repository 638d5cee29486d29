#include "tablas/widgets/edita_tabla.h"

#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/edita_numerica.h"
#include "tablas/widgets/importa_sub_cuentas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"

#include <QFormLayout>
#include <QValidator>
#include <QPointer>

#include <map>

namespace cardo {

namespace {

std::vector<CampoTabla> edicionCodigo()
{
    return {{"TB_CODIGO", "Código:", TipoControlTabla::Codigo},
            {"TB_ELEMENT", "Descripción:", TipoControlTabla::Texto},
            {"TB_INGLES", "Inglés:", TipoControlTabla::Texto},
            {"TB_NUMERO", "Número:", TipoControlTabla::Numero},
            {"TB_TEXTO", "Texto:", TipoControlTabla::Texto}};
}

std::vector<CampoTabla> edicionCodigoMas(std::vector<CampoTabla> extra)
{
    std::vector<CampoTabla> c = edicionCodigo();
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}

std::vector<ConfigEdicionTabla> edicionCreaConfiguraciones()
{
    std::vector<ConfigEdicionTabla> c;
    const auto lookup = [&c](int tabla, const char *ds, int derecho, int ayuda) {
        c.push_back({tabla, ds, "", derecho, ayuda, edicionCodigo()});
    };
    lookup(7, "cdsEstadoCivil", 166, 70711);
    lookup(6, "cdsHabitacion", 167, 70712);
    lookup(8, "cdsViveCon", 168, 70713);
    lookup(9, "cdsTransporte", 170, 70715);
    static const char *const extras[] = {"cdsExtra1", "cdsExtra2", "cdsExtra3", "cdsExtra4"};
    for (int i = 0; i < 4; ++i) {
        lookup(10 + i, extras[i], 183 + i, 70073);
    }
    static const char *const extras5[] = {"cdsExtra5",  "cdsExtra6",  "cdsExtra7",  "cdsExtra8",
                                          "cdsExtra9",  "cdsExtra10", "cdsExtra11", "cdsExtra12",
                                          "cdsExtra13", "cdsExtra14"};
    for (int i = 0; i < 10; ++i) {
        lookup(38 + i, extras5[i], 426 + i, 70073);
    }
    lookup(15, "cdsTipoCursos", 191, 70744);
    lookup(33, "cdsTallas", 285, 60664);
    lookup(35, "cdsClasifiCurso", 372, 60646);
    lookup(52, "cdsOcupaNac", 616, 418000);
    lookup(53, "cdsAreaTemCur", 617, 421000);
    lookup(55, "cdsMotivoTransfer", 632, 10020300);
    lookup(56, "cdsTCompetencias", 675, 489000);
    lookup(57, "cdsTPerfiles", 676, 490000);
    lookup(48, "cdsMotCheca", 613, 388000);
    lookup(14, "cdsEstado", 171, 70716);
    static const char *const niveles[] = {"cdsNivel1", "cdsNivel2", "cdsNivel3", "cdsNivel4", "cdsNivel5",
                                          "cdsNivel6", "cdsNivel7", "cdsNivel8", "cdsNivel9"};
    for (int i = 0; i < 9; ++i) {
        c.push_back({18 + i, niveles[i], "", 173 + i, 70072,
                     edicionCodigoMas({{"TB_SUB_CTA", "Subcuenta:", TipoControlTabla::Texto},
                                       {"TB_ACTIVO", "Activo:", TipoControlTabla::Texto}}),
                     422, true});
    }
    c.push_back(
        {28, "cdsMotivoBaja", "", 189, 70742,
         edicionCodigoMas({{"TB_IMSS", "Motivo IMSS:", TipoControlTabla::Numero, MascaraNumerica::mnDias}}),
         275});
    c.push_back({54, "cdsMunicipios", "Municipio", 619, 416000,
                 edicionCodigoMas({{"TB_ENTIDAD", "Estado:", TipoControlTabla::Texto}})});
    c.push_back({32, "cdsMonedas", "Monedas", 195, 70753,
                 edicionCodigoMas(
                     {{"TB_VALOR", "Valor:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}})});
    c.push_back({2,
                 "cdsSalMin",
                 "Salarios Mínimos",
                 197,
                 70761,
                 {{"SM_FEC_INI", "Fecha de Vigencia:", TipoControlTabla::Fecha},
                  {"SM_ZONA_A", "Zona \"A\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                  {"SM_ZONA_B", "Zona \"B\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
                  {"SM_ZONA_C", "Zona \"C\":", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}}});
    c.push_back({5,
                 "cdsGradosRiesgo",
                 "Grados de Riesgo",
                 200,
                 70764,
                 {{"RI_CLASE", "Clase:", TipoControlTabla::Numero, MascaraNumerica::mnDias},
                  {"RI_GRADO", "Grado:", TipoControlTabla::Numero, MascaraNumerica::mnDias},
                  {"RI_INDICE", "Indice:", TipoControlTabla::Numero, MascaraNumerica::mnEmpleado},
                  {"RI_PRIMA", "Prima:", TipoControlTabla::Numero, MascaraNumerica::mnTasa}}});
    c.push_back({1,
                 "cdsTipoCambio",
                 "Tipos de Cambio",
                 267,
                 70765,
                 {{"TC_FEC_INI", "Fecha Inicial:", TipoControlTabla::Fecha},
                  {"TC_MONTO", "Monto:", TipoControlTabla::Numero, MascaraNumerica::mnMillares4},
                  {"TC_NUMERO", "Número:", TipoControlTabla::Numero, MascaraNumerica::mnHoras},
                  {"TC_TEXTO", "Comentario:", TipoControlTabla::Texto}}});
    c.push_back(
        {63,
         "cdsUma",
         "Unidad de Medida y Actualización",
         731,
         70075,
         {{"UM_FEC_INI", "Fecha de Vigencia:", TipoControlTabla::Fecha},
          {"UM_VALOR", "Valor Diario:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario},
          {"UM_VALOR_MENSUAL", "Valor Mensual:", TipoControlTabla::SoloLectura,
           MascaraNumerica::mnPesosDiario},
          {"UM_VALOR_ANUAL", "Valor Anual:", TipoControlTabla::SoloLectura, MascaraNumerica::mnPesosDiario},
          {"UM_FDESC", "Factor de Descuento:", TipoControlTabla::Numero, MascaraNumerica::mnPesosDiario}}});
    return c;
}

const std::vector<ConfigEdicionTabla> &edicionConfiguraciones()
{
    static const std::vector<ConfigEdicionTabla> todas = edicionCreaConfiguraciones();
    return todas;
}

std::map<int, QPointer<EditaTabla>> &edicionFormas()
{
    static std::map<int, QPointer<EditaTabla>> formas;
    return formas;
}

} // namespace

// Codes are typed in upper case.
class MayusculasTabla final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

EditaTabla::EditaTabla(const ConfigEdicionTabla &config, QWidget *parent)
    : BaseEdicion(parent)
    , m_config(config)
{
    setObjectName(QStringLiteral("EditaTabla%1").arg(config.tabla));
    setWindowTitle(*config.caption != '\0' ? QString::fromUtf8(config.caption)
                                           : QStringLiteral("Edición de Tablas"));
    setIndexDerechos(config.derecho);
    auto *layout = new QFormLayout(areaEdicion());
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setVerticalSpacing(4);
    for (const CampoTabla &c : config.campos) {
        QWidget *control = nullptr;
        const QString campo = QString::fromLatin1(c.campo);
        switch (c.tipo) {
        case TipoControlTabla::Codigo:
        case TipoControlTabla::Texto: {
            auto *edit = new VelaDBEdit(areaEdicion());
            if (c.tipo == TipoControlTabla::Codigo) {
                edit->setValidator(new MayusculasTabla(edit));
                edit->setConfirmEdit(true);
                edit->setReglaCaracteres(ReglaCaracteres::Codigo);
            }
            control = edit;
            break;
        }
        case TipoControlTabla::Numero: {
            auto *numero = new VelaDBNumero(areaEdicion());
            numero->setMascaraNumerica(c.mascara);
            control = numero;
            break;
        }
        case TipoControlTabla::SoloLectura: {
            auto *numero = new VelaDBNumero(areaEdicion());
            numero->setMascaraNumerica(c.mascara);
            numero->setReadOnlyBound(true);
            numero->setEnabled(false);
            control = numero;
            break;
        }
        case TipoControlTabla::Fecha:
            control = new VelaDBFecha(areaEdicion());
            break;
        }
        control->setObjectName(campo);
        layout->addRow(QString::fromUtf8(c.etiqueta), control);
        m_controles.emplace_back(campo, control);
    }
    if (!m_controles.empty()) {
        setFirstControl(m_controles.front().second);
    }
    barra()->buscar()->setVisible(true);
    if (config.importa) {
        m_importa = new QAction(QStringLiteral("Subcuentas"), this);
        m_importa->setObjectName(QStringLiteral("bImpSubCuentas"));
        m_importa->setToolTip(QStringLiteral("Importación de Subcuentas Contables"));
        const QList<QAction *> acciones = barra()->actions();
        const qsizetype i = acciones.indexOf(barra()->buscar());
        barra()->insertAction(i >= 0 && i + 1 < acciones.size() ? acciones[i + 1] : nullptr, m_importa);
        connect(m_importa, &QAction::triggered, this, [this] {
            if (VelaClientDataSet *ds = tabla()) {
                importaSubCuentasArchivo(*ds, QStringLiteral("TB_CODIGO"), QStringLiteral("TB_SUB_CTA"));
            }
        });
    }
    resize(460, config.alto);
}

const ConfigEdicionTabla *EditaTabla::configuracion(int tabla)
{
    for (const ConfigEdicionTabla &c : edicionConfiguraciones()) {
        if (c.tabla == tabla) {
            return &c;
        }
    }
    return nullptr;
}

VelaClientDataSet *EditaTabla::tabla() const
{
    DmTablas *dm = DmTablas::actual();
    return dm == nullptr ? nullptr : dm->dataSet(QString::fromLatin1(m_config.dataSet));
}

QWidget *EditaTabla::control(const QString &campo) const
{
    for (const auto &[nombre, control] : m_controles) {
        if (nombre == campo) {
            return control;
        }
    }
    return nullptr;
}

void EditaTabla::conectaDatos()
{
    VelaClientDataSet *ds = tabla();
    if (ds == nullptr) {
        throw Error(QStringLiteral("El módulo de tablas no existe"));
    }
    ds->conectar();
    dataSource()->setDataSet(ds);
    for (const auto &[campo, control] : m_controles) {
        if (auto *e = qobject_cast<VelaDBEdit *>(control)) {
            e->setDataSource(dataSource());
            e->setDataField(campo);
        } else if (auto *n = qobject_cast<VelaDBNumero *>(control)) {
            n->setDataSource(dataSource());
            n->setDataField(campo);
        } else if (auto *f = qobject_cast<VelaDBFecha *>(control)) {
            f->setDataSource(dataSource());
            f->setDataField(campo);
        }
    }
    if (auto *lk = dynamic_cast<VelaLookupDataSet *>(ds); lk != nullptr && *m_config.caption == '\0') {
        setWindowTitle(lk->lookupName());
    }
}

void EditaTabla::habilitaControles()
{
    BaseEdicion::habilitaControles();
    if (m_importa != nullptr) {
        m_importa->setEnabled(!editando());
    }
}

void EditaTabla::doLookup()
{
    auto *lk = dynamic_cast<VelaLookupDataSet *>(tabla());
    if (lk == nullptr) {
        return;
    }
    QString llave;
    QString descripcion;
    if (lk->searchDevEx(QString(), llave, descripcion, false, false)) {
        lk->locate(lk->lookupKeyField(), llave);
    }
}

void abreEdicionTabla(int tabla)
{
    static QPointer<EditaNumerica> numerica;
    static QPointer<EditaTArt80> periodo;
    if (tabla == 4) {
        abreFormaEdicion(numerica);
        return;
    }
    if (tabla == 36) {
        abreFormaEdicion(periodo);
        return;
    }
    const ConfigEdicionTabla *config = EditaTabla::configuracion(tabla);
    if (config == nullptr) {
        return;
    }
    QPointer<EditaTabla> &forma = edicionFormas()[tabla];
    if (forma.isNull()) {
        ConfigEdicionTabla propia = *config;
        const DmTablas *dm = DmTablas::actual();
        if (tabla >= 18 && tabla <= 26 && dm != nullptr && dm->contexto().global &&
            dm->contexto().global(DmTablas::kGlobalNivelSupervisores).toInt() == tabla - 17 &&
            dm->contexto().global(DmTablas::kGlobalEnrolamientoSupervisores) == QLatin1String("S")) {
            propia.campos.push_back(
                {"US_CODIGO", "Usuario:", TipoControlTabla::SoloLectura, MascaraNumerica::mnEmpleado});
            propia.alto = 443;
        }
        forma = new EditaTabla(propia);
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
    if (tabla >= 18 && tabla <= 26) {
        delete forma.data();
    }
}

EditaTabla *edicionTabla(int tabla)
{
    const auto it = edicionFormas().find(tabla);
    return it == edicionFormas().end() ? nullptr : it->second.data();
}

void instalaEdicionTablas(DmTablas &dm)
{
    dm.abreEdicion = [](int tabla) { abreEdicionTabla(tabla); };
}

void liberaEdicionTablas()
{
    for (auto &[tabla, forma] : edicionFormas()) {
        delete forma.data();
    }
    edicionFormas().clear();
}

} // namespace cardo
