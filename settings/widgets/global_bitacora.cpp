/*
 * Shows the change-log classes as a checkable list and converts the marks to and from one
 * hexadecimal text. That text lives in a hidden edit bound to setting 126. Loading lets the base
 * fill the edit and then decodes it into the list; storing encodes the list into the edit before
 * the base takes over. Both directions must keep the same bit order.
 */
#include "settings/widgets/global_bitacora.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_edit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kBitacoraNinguno = "Se tiene que Seleccionar por lo Menos Un Movimiento de Bitácora";
static const char *const kBitacoraErrorLeer = "Error Al Leer Valores Globales";

GlobalBitacora::GlobalBitacora(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalBitacora"));
    setWindowTitle(QStringLiteral("Bitácora"));
    setIndexDerechos(502);
    setHelpContext(65114);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(520, 469);
    auto *raiz = new QVBoxLayout(areaCliente());
    auto *grupo = new QGroupBox(QStringLiteral(" Seleccione los movimientos que se registrarán a bitácora "),
                                areaCliente());
    auto *colGrupo = new QVBoxLayout(grupo);
    m_lista = new QListWidget(grupo);
    m_lista->setObjectName(QStringLiteral("cBitacora"));
    // The visible list is alphabetical; each line carries its class number.
    for (int n = 1; n <= kNumClases; ++n) {
        auto *item = new QListWidgetItem(obtieneElemento(ListasFijas::lfClaseBitacora, n), m_lista);
        // Sorting breaks the link between row and class, so the number travels with the item. Code
        // must look a class up by this value and never by its row.
        item->setData(Qt::UserRole, n);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // Sorted once after filling, because the lines are added in class order.
    m_lista->sortItems();
    colGrupo->addWidget(m_lista);
    raiz->addWidget(grupo, 1);
    auto *botones = new QHBoxLayout;
    const auto boton = [this, botones](const char *nombre, const char *caption, const char *hint) {
        auto *b = new QPushButton(QString::fromUtf8(caption), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        botones->addWidget(b);
        return b;
    };
    connect(boton("bPrendeTodos", "  Prende todos", "Prende todas las opciones"), &QPushButton::clicked, this,
            [this] { prendeTodos(); });
    connect(boton("bApagaTodos", "  Apaga todos", "Apaga todas las opciones"), &QPushButton::clicked, this,
            [this] { apagaTodos(); });
    connect(boton("bInvertir", "Invierte selección", "Invertir Movimientos Seleccionados"),
            &QPushButton::clicked, this, [this] { invierte(); });
    botones->addStretch(1);
    raiz->addLayout(botones);
    // The edit is never shown; it carries the encoded text between the list and the base class.
    auto *texto = creaGlobal<VelaEdit>(126, areaCliente());
    texto->setObjectName(QStringLiteral("edListaBitacora"));
    texto->setVisible(false);
    m_texto = texto;
}

static QListWidgetItem *bitacoraLinea(const QListWidget *lista, int numero)
{
    // A linear search, since rows are alphabetical. Encoding looks up all 195 classes, at most 195
    // x 195 = 38,025 reads, which is small for a dialog.
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->data(Qt::UserRole).toInt() == numero) {
            return lista->item(i);
        }
    }
    return nullptr;
}

bool GlobalBitacora::clase(int numero) const
{
    const QListWidgetItem *item = bitacoraLinea(m_lista, numero);
    return item != nullptr && item->checkState() == Qt::Checked;
}

void GlobalBitacora::setClase(int numero, bool marcada)
{
    if (QListWidgetItem *item = bitacoraLinea(m_lista, numero)) {
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
}

QString GlobalBitacora::textValue() const
{
    bool alguna = false;
    QString texto;
    // Starting from all ones leaves the bits without a class set, because the loop clears only
    // bits of real, unchecked classes.
    int byte = 255;
    for (int n = 1; n <= kNumClases; ++n) {
        // Class 10 gives (10 - 1) % 8 = 1, so it is bit value 2 of the second byte. If it is the
        // only class checked, that byte is written as "02".
        const int bit = 1 << ((n - 1) % 8);
        if (clase(n)) {
            alguna = true;
            byte |= bit;
        } else {
            byte &= ~bit;
        }
        if (n % 8 == 0) {
            texto += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
            byte = 255;
        }
    }
    if (!alguna) {
        throw Error(QString::fromUtf8(kBitacoraNinguno));
    }
    // 195 is not a multiple of 8, so the loop ends with classes 193 to 195 still in byte. With
    // none of them checked it is F8. The text is then 25 bytes, or 50 digits, plus the closing
    // "FF": 52 characters. If kNumClases became a multiple of 8, this line would add an extra
    // byte.
    texto += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return texto + QStringLiteral("FF");
}

void GlobalBitacora::setTextValue(const QString &texto)
{
    // Index 0 is unused so that marks are addressed by class number. The marks are gathered here
    // first, so a bad pair raises its error before any line of the list has changed.
    std::array<bool, kNumClases + 1> marcas{};
    // Only whole pairs are read; a single digit left at the end is ignored.
    for (int p = 0; (p + 1) * 2 <= texto.size(); ++p) {
        const QString par = texto.mid(p * 2, 2);
        const auto esHexa = [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
                   (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
        };
        if (!esHexa(par[0]) || !esHexa(par[1])) {
            throw ConversionError(QStringLiteral("'%1' no es un valor hexadecimal").arg(par));
        }
        const int byte = par.toInt(nullptr, 16);
        for (int j = 0; j < 8; ++j) {
            const int n = 8 * p + j + 1;
            // Drops the filler bits of the last byte and the closing "FF", whose numbers start at
            // 201.
            if (n <= kNumClases) {
                marcas[n] = (byte & (1 << j)) != 0;
            }
        }
    }
    // Classes beyond the end of a short text were never marked, so they become unchecked.
    for (int n = 1; n <= kNumClases; ++n) {
        setClase(n, marcas[n]);
    }
}

void GlobalBitacora::prendeTodos()
{
    for (int i = 0; i < m_lista->count(); ++i) {
        m_lista->item(i)->setCheckState(Qt::Checked);
    }
}

void GlobalBitacora::apagaTodos()
{
    for (int i = 0; i < m_lista->count(); ++i) {
        m_lista->item(i)->setCheckState(Qt::Unchecked);
    }
}

void GlobalBitacora::invierte()
{
    // Inverting a fully checked list leaves none checked, a state that textValue refuses.
    for (int i = 0; i < m_lista->count(); ++i) {
        QListWidgetItem *item = m_lista->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void GlobalBitacora::cargar()
{
    BaseGlobal::cargar();
    try {
        // The base has to fill the edit first. If decoding fails, the error is shown and the list
        // keeps the marks it had.
        setTextValue(m_texto->text());
    } catch (const std::exception &error) {
        dialogoExcepcion(windowTitle(), QString::fromUtf8(kBitacoraErrorLeer), error, 0);
    }
}

void GlobalBitacora::descargar()
{
    try {
        // textValue throws when nothing is checked, before the edit is touched. The return then
        // skips the base, so the previous text is not replaced.
        m_texto->setText(textValue());
    } catch (const Error &error) {
        dialogoError(windowTitle(), error.message(), 0);
        return;
    }
    BaseGlobal::descargar();
}

} // namespace cardo
