#include "ui/tablas/edita_tabla.h"

#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/tablas/check_tabla.h"
#include "ui/tablas/importa_sub_cuentas.h"
#include "ui/tablas/memo_tabla.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/forms/barra_edicion.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <map>

namespace cardo {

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

QValidator *creaValidadorMayusculas(QObject *parent)
{
    return new MayusculasTabla(parent);
}

EditaTabla::EditaTabla(ConfigEdicionTabla configuracion, QWidget *parent)
    : BaseEdicion(parent)
    , m_config(std::move(configuracion))
{
    const ConfigEdicionTabla &config = m_config;
    setObjectName(QStringLiteral("EditaTabla%1").arg(config.tabla));
    setWindowTitle(*config.caption != '\0' ? QString::fromUtf8(config.caption)
                                           : QStringLiteral("Edición de Tablas"));
    setIndexDerechos(config.derecho);
    setContextoAyuda(this, helpContext());
    auto *vertical = new QVBoxLayout(areaEdicion());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *layout = new QFormLayout();
    layout->setVerticalSpacing(4);
    vertical->addLayout(layout);
    std::map<QString, QFormLayout *> formasPagina;
    const auto formaDePagina = [&](const QString &titulo) {
        if (m_paginas == nullptr) {
            m_paginas = new QTabWidget(areaEdicion());
            m_paginas->setObjectName(QStringLiteral("Paginas"));
            vertical->addWidget(m_paginas, 1);
        }
        auto it = formasPagina.find(titulo);
        if (it == formasPagina.end()) {
            auto *hoja = new QWidget(m_paginas);
            hoja->setObjectName(titulo);
            auto *forma = new QFormLayout(hoja);
            forma->setContentsMargins(8, 8, 8, 8);
            forma->setVerticalSpacing(4);
            m_paginas->addTab(hoja, titulo);
            it = formasPagina.emplace(titulo, forma).first;
        }
        return it->second;
    };
    for (const char *p : config.paginas) {
        formaDePagina(QString::fromUtf8(p));
    }
    // The grid of the controls placed by column, made with its headings at its first cell.
    QGridLayout *rejilla = nullptr;
    int renglon = 0;
    // The group box the previous row went into, and the form it was in.
    QGroupBox *grupo = nullptr;
    QFormLayout *formaDelGrupo = nullptr;
    QFormLayout *dondeGrupo = nullptr;
    for (const CampoTabla &c : config.campos) {
        const QString campo = QString::fromLatin1(c.campo);
        if (c.columna > 0) {
            if (rejilla == nullptr) {
                rejilla = new QGridLayout();
                rejilla->setObjectName(QStringLiteral("Rejilla"));
                rejilla->setHorizontalSpacing(8);
                rejilla->setVerticalSpacing(4);
                for (std::size_t i = 0; i < config.columnas.size(); ++i) {
                    auto *titulo = new QLabel(QString::fromUtf8(config.columnas[i]), areaEdicion());
                    titulo->setAlignment(Qt::AlignCenter);
                    rejilla->addWidget(titulo, 0, int(i) + 1);
                }
                rejilla->setColumnStretch(0, 1);
                vertical->addLayout(rejilla);
            }
            QWidget *control = creaControl(c, areaEdicion());
            control->setObjectName(campo);
            if (*c.etiqueta != '\0' || renglon == 0) {
                ++renglon;
                auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), areaEdicion());
                etiqueta->setBuddy(control);
                rejilla->addWidget(etiqueta, renglon, 0);
                m_etiquetas.emplace_back(campo, etiqueta);
            }
            rejilla->addWidget(control, renglon, c.columna);
            m_controles.emplace_back(campo, control);
            continue;
        }
        QFormLayout *destino = *c.pagina == '\0' ? layout : formaDePagina(QString::fromUtf8(c.pagina));
        if (*c.grupo != '\0') {
            const QString titulo = QString::fromUtf8(c.grupo);
            if (grupo == nullptr || grupo->title() != titulo || dondeGrupo != destino) {
                QWidget *hoja = destino->parentWidget() != nullptr ? destino->parentWidget() : areaEdicion();
                grupo = new QGroupBox(titulo, hoja);
                grupo->setObjectName(titulo.trimmed());
                formaDelGrupo = new QFormLayout(grupo);
                formaDelGrupo->setContentsMargins(8, 4, 8, 6);
                formaDelGrupo->setVerticalSpacing(4);
                destino->addRow(grupo);
                dondeGrupo = destino;
            }
            destino = formaDelGrupo;
        } else {
            grupo = nullptr;
        }
        QWidget *padre = destino->parentWidget() != nullptr ? destino->parentWidget() : areaEdicion();
        QWidget *control = creaControl(c, padre);
        control->setObjectName(campo);
        auto *etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), padre);
        etiqueta->setBuddy(control);
        destino->addRow(etiqueta, control);
        m_controles.emplace_back(campo, control);
        m_etiquetas.emplace_back(campo, etiqueta);
    }
    if (*config.nota != '\0') {
        auto *nota = new QLabel(QString::fromUtf8(config.nota), areaEdicion());
        nota->setObjectName(QStringLiteral("Nota"));
        nota->setWordWrap(true);
        nota->setContentsMargins(10, 6, 10, 6);
        nota->setStyleSheet(
            QStringLiteral("QLabel#Nota { background-color: #ffff99; border: 1px solid #c8b400; "
                           "border-radius: 10px; color: black; }"));
        vertical->addSpacing(6);
        vertical->addWidget(nota);
    }
    if (config.confidencialidad == ConfidencialidadTabla::Pagina) {
        QFormLayout *forma = formaDePagina(QStringLiteral("Confidencialidad"));
        m_selector =
            new SelectorConfidencialidad(QString(), config.fuenteConfidencialidad, forma->parentWidget());
        forma->addRow(m_selector);
        m_selector->seleccionar()->setObjectName(QStringLiteral("btSeleccionarConfiden_DevEx"));
    } else if (config.confidencialidad == ConfidencialidadTabla::Grupo) {
        m_selector = new SelectorConfidencialidad(QStringLiteral(" Conf&idencialidad: "),
                                                  config.fuenteConfidencialidad, areaEdicion());
        vertical->addWidget(m_selector);
    }
    if (m_selector != nullptr) {
        m_selector->setDataSource(dataSource());
    }
    if (m_paginas == nullptr) {
        vertical->addStretch(1);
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
    resize(config.ancho, config.alto);
    if (config.reglas) {
        config.reglas(*this);
    }
}

QWidget *EditaTabla::creaControl(const CampoTabla &c, QWidget *padre)
{
    switch (c.tipo) {
    case TipoControlTabla::Codigo:
    case TipoControlTabla::Mayusculas:
    case TipoControlTabla::Texto: {
        auto *edit = new VelaDBEdit(padre);
        if (c.tipo != TipoControlTabla::Texto) {
            edit->setValidator(new MayusculasTabla(edit));
        }
        if (c.tipo == TipoControlTabla::Codigo) {
            edit->setConfirmEdit(true);
            edit->setReglaCaracteres(ReglaCaracteres::Codigo);
        }
        return edit;
    }
    case TipoControlTabla::Numero: {
        auto *numero = new VelaDBNumero(padre);
        numero->setMascaraNumerica(c.mascara);
        return numero;
    }
    case TipoControlTabla::SoloLectura: {
        auto *numero = new VelaDBNumero(padre);
        numero->setMascaraNumerica(c.mascara);
        numero->setReadOnlyBound(true);
        numero->setEnabled(false);
        return numero;
    }
    case TipoControlTabla::Fecha:
        return new VelaDBFecha(padre);
    case TipoControlTabla::Check:
    case TipoControlTabla::CheckFijo: {
        auto *check = new CheckTabla(QString(), padre);
        check->setReadOnlyBound(c.tipo == TipoControlTabla::CheckFijo);
        return check;
    }
    case TipoControlTabla::Lista: {
        auto *combo = new VelaDBKeyCombo(padre);
        combo->setOffset(c.offset);
        combo->setListaFija(c.lista);
        if (*c.primera != '\0') {
            combo->insertItem(0, QString::fromUtf8(c.primera));
        }
        if (c.lineas > 0) {
            combo->setMaxVisibleItems(c.lineas);
        }
        return combo;
    }
    case TipoControlTabla::Lookup: {
        auto *lookup = new VelaDBKeyLookup(padre);
        lookup->setEditarSoloActivos(true);
        lookup->setOpcional(true);
        return lookup;
    }
    case TipoControlTabla::Memo: {
        auto *memo = new MemoTabla(padre);
        if (*c.pagina == '\0') {
            memo->setFixedHeight(72);
        }
        return memo;
    }
    }
    return new QWidget(padre);
}

QLabel *EditaTabla::etiqueta(const QString &campo) const
{
    for (const auto &[nombre, label] : m_etiquetas) {
        if (nombre == campo) {
            return label;
        }
    }
    return nullptr;
}

QWidget *EditaTabla::pagina(const QString &titulo) const
{
    if (m_paginas == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < m_paginas->count(); ++i) {
        if (m_paginas->tabText(i) == titulo) {
            return m_paginas->widget(i);
        }
    }
    return nullptr;
}

void EditaTabla::habilitaCampo(const QString &campo, bool enabled)
{
    if (QWidget *c = control(campo)) {
        c->setEnabled(enabled);
    }
    if (QLabel *l = etiqueta(campo)) {
        l->setEnabled(enabled);
    }
}

void EditaTabla::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    if (m_selector != nullptr) {
        m_selector->cargaValoresConfidencialidad();
        m_selector->refrescaConfidencialidad();
    }
    if (m_paginas != nullptr) {
        m_paginas->setCurrentIndex(0);
    }
    if (alMostrar) {
        alMostrar();
    }
}

void EditaTabla::escribirCambios()
{
    if (antesDeEscribir && !antesDeEscribir()) {
        return;
    }
    BaseEdicion::escribirCambios();
}

VelaClientDataSet *EditaTabla::tabla() const
{
    return m_config.fuente ? m_config.fuente(QString::fromLatin1(m_config.dataSet)) : nullptr;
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
        if (auto *k = qobject_cast<VelaDBKeyLookup *>(control)) {
            for (const CampoTabla &c : m_config.campos) {
                if (campo == QLatin1String(c.campo) && *c.lookup != '\0') {
                    const QString nombre = QString::fromLatin1(c.lookup);
                    VelaLookupDataSet *fuente = m_config.lookups ? m_config.lookups(nombre) : nullptr;
                    if (fuente == nullptr) {
                        throw Error(QStringLiteral("El catálogo %1 no existe").arg(nombre));
                    }
                    fuente->conectar();
                    k->setLookupDataset(fuente);
                    k->setFiltro(QString::fromLatin1(c.filtro));
                }
            }
            k->setDataSource(dataSource());
            k->setDataField(campo);
        } else if (auto *b = qobject_cast<VelaDBKeyCombo *>(control)) {
            b->setDataSource(dataSource());
            b->setDataField(campo);
        } else if (auto *x = qobject_cast<CheckTabla *>(control)) {
            x->setDataSource(dataSource());
            x->setDataField(campo);
        } else if (auto *m = qobject_cast<MemoTabla *>(control)) {
            m->setDataSource(dataSource());
            m->setDataField(campo);
        } else if (auto *e = qobject_cast<VelaDBEdit *>(control)) {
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
    if (lk == nullptr || !barra()->buscar()->isEnabled()) {
        return;
    }
    QString llave;
    QString descripcion;
    if (lk->searchDevEx(QString(), llave, descripcion, false, false)) {
        lk->locate(lk->lookupKeyField(), llave);
    }
}

} // namespace cardo
