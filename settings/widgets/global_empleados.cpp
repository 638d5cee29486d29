#include "settings/widgets/global_empleados.h"

#include "foundation/listas_fijas.h"
#include "settings/dm_base_global.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kEmpleadosFiltroEstado = "TB_ENTIDAD = '%1'";
static const char *const kEmpleadosNiveles[9] = {"cdsNivel1", "cdsNivel2", "cdsNivel3",
                                                 "cdsNivel4", "cdsNivel5", "cdsNivel6",
                                                 "cdsNivel7", "cdsNivel8", "cdsNivel9"};

GlobalEmpleados::GlobalEmpleados(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalEmpleados"));
    setWindowTitle(QStringLiteral("Datos Globales de Empleados"));
    setIndexDerechos(497);
    setHelpContext(65110);
    QTabWidget *tabs = creaPaginas();
    QFormLayout *f = nullptr;
    QWidget *pagina = nullptr;
    const auto edit = [&f, &pagina](int numero, const char *caption) {
        return agregaEdit(f, numero, QString::fromUtf8(caption), pagina);
    };
    const auto lookup = [this, &f, &pagina](int numero, const char *caption, bool soloActivos,
                                            const char *tabla = nullptr) {
        auto *l = creaGlobal<VelaKeyLookup>(numero, pagina);
        l->setEditarSoloActivos(soloActivos);
        if (tabla != nullptr) {
            usaTabla(l, tabla);
        }
        agregaFila(f, QString::fromUtf8(caption), l);
        return l;
    };
    const auto check = [&f, &pagina](int numero, const char *caption) {
        return agregaCheck(f, numero, QString::fromUtf8(caption), pagina);
    };
    const auto nueva = [&f, &pagina, tabs](const char *caption) {
        pagina = new QWidget(tabs);
        f = new QFormLayout(pagina);
        tabs->addTab(pagina, QString::fromUtf8(caption));
    };

    nueva("Identificación");
    edit(4, "Ciudad:");
    m_estado = lookup(5, "Estado:", false, "cdsEstado");
    m_municipio = lookup(247, "Municipio:", false, "cdsMunicipios");
    edit(90, "Nacionalidad:");
    // The sex combo's key is the code letter that the setting holds.
    QStringList textos;
    llenaListaFija(ListasFijas::lfSexo, textos);
    QStringList sexos;
    for (int i = 0; i < textos.size(); ++i) {
        sexos.append(obtieneElemento(ListasFijas::lfSexo, i) + QLatin1Char('=') + textos.at(i));
    }
    auto *sexo = creaGlobal<VelaKeyCombo>(91, pagina);
    sexo->setLista(sexos);
    agregaFila(f, QStringLiteral("Sexo:"), sexo);
    edit(94, "Letra credencial:")->setMaximumWidth(60);
    lookup(95, "Estado civil:", false, "cdsEstadoCivil");
    lookup(96, "Vive en:", false, "cdsHabitacion");
    lookup(97, "Vive con:", false, "cdsViveCon");
    lookup(98, "Transporte:", false, "cdsTransporte");
    lookup(99, "Grado de estudios:", false, "cdsEstudios");
    check(89, "Checa tarjeta:");
    check(116, "# de empleado automático:");
    auto *especial = new QCheckBox(QStringLiteral("# de Empleado Especial:"), pagina);
    especial->setObjectName(QStringLiteral("EmpleadoEspecial"));
    especial->setVisible(false);

    nueva("Contratación");
    check(92, "Salario por tabulador:");
    auto *salario = creaGlobal<VelaNumero>(93, pagina);
    salario->setMascaraNumerica(MascaraNumerica::mnPesosDiario);
    salario->setMaximumWidth(120);
    agregaFila(f, QStringLiteral("Salario diario:"), salario);
    lookup(100, "Tipo de contrato: ", true);
    lookup(101, "Puesto:", true);
    lookup(102, "Clasificación:", true);
    lookup(103, "Turno:", true);
    lookup(105, "Registro patronal:", true);
    lookup(104, "Tabla de prestaciones:", true);
    edit(44, "Zona geográfica:")->setMaximumWidth(60);
    lookup(115, "Motivo de baja:", false, "cdsMotivoBaja");
    lookup(311, "Banco:", false, "cdsBancos");
    lookup(312, "Régimen SAT:", false, "cdsRegimenContrataTrabajador");

    // Only the levels in use are shown, under their names; levels 10 to 12 hold no setting.
    nueva("Área");
    int niveles = 0;
    while (niveles < 9 && !global.getGlobalString(13 + niveles).trimmed().isEmpty()) {
        ++niveles;
    }
    for (int nivel = 1; nivel <= 12; ++nivel) {
        auto *l = new VelaKeyLookup(pagina);
        l->setEditarSoloActivos(true);
        l->setObjectName(QStringLiteral("Nivel%1").arg(nivel));
        if (nivel <= 9) {
            setNumeroGlobal(l, 105 + nivel);
            l->setObjectName(QStringLiteral("Global%1").arg(105 + nivel));
        }
        if (nivel <= niveles) {
            usaTabla(l, kEmpleadosNiveles[nivel - 1]);
        }
        const QString nombre = nivel <= 9 ? global.getGlobalString(12 + nivel).trimmed() : QString();
        QLabel *etiqueta = agregaFila(f, nombre + QLatin1Char(':'), l);
        f->setRowVisible(etiqueta, nivel <= niveles);
    }

    connect(m_estado, &VelaKeyLookup::validLookup, this, [this] { alCambiarEstado(); });
    connect(m_estado, &VelaKeyLookup::validKey, this, [this] { reglaEstado(); });
    connect(m_municipio, &VelaKeyLookup::validKey, this, [this] { alCambiarMunicipio(); });
}

void GlobalEmpleados::formShow()
{
    BaseGlobal::formShow();
    m_cambio = false;
    reglaEstado();
}

void GlobalEmpleados::reglaEstado()
{
    const QString estado = m_estado->llave();
    m_municipio->setFiltro(
        estado.trimmed().isEmpty() ? QString() : QString::fromLatin1(kEmpleadosFiltroEstado).arg(estado));
    if (m_cambio) {
        m_municipio->setLlave(QString());
    }
}

void GlobalEmpleados::alCambiarEstado()
{
    m_cambio = true;
}

void GlobalEmpleados::alCambiarMunicipio()
{
    if (m_municipio->llave().isEmpty()) {
        return;
    }
    m_cambio = false;
    if (m_entidadDeMunicipio) {
        const QString entidad = m_entidadDeMunicipio(m_municipio->llave());
        if (!entidad.isEmpty()) {
            m_estado->setLlave(entidad);
        }
    } else if (VelaLookupDataSet *municipios = m_municipio->lookupDataset();
               municipios != nullptr && municipios->findField(QStringLiteral("TB_ENTIDAD")) != nullptr &&
               municipios->locate(QStringLiteral("TB_CODIGO"), OleVariant(m_municipio->llave()))) {
        const QString entidad = municipios->field(QStringLiteral("TB_ENTIDAD")).asString();
        if (!entidad.isEmpty()) {
            m_estado->setLlave(entidad);
        }
    }
    reglaEstado();
}

} // namespace cardo
