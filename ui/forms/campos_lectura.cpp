/*
 * Lays out label and value pairs column by column, each filled downwards before the next begins,
 * and binds every value box to its field in the source. The page belongs to parent.
 */
#include "ui/forms/campos_lectura.h"

#include "ui/data/vela_db_text_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace cardo {

QWidget *creaCamposLectura(DataSource *fuente,
                           const std::vector<std::pair<const char *, const char *>> &campos, int columnas,
                           QWidget *parent,
                           const std::function<void(VelaDBTextBox &texto, const char *campo)> &ajusta)
{
    auto *pagina = new QWidget(parent);
    auto *rejilla = new QGridLayout(pagina);
    rejilla->setContentsMargins(8, 6, 8, 6);
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(3);
    // Division rounded up: 7 fields in 3 columns give (7 + 2) / 3 = 3 rows. columnas must be at
    // least 1.
    const int filas = std::max(1, (int(campos.size()) + columnas - 1) / columnas);
    for (int i = 0; i < int(campos.size()); ++i) {
        const auto &[campo, titulo] = campos[std::size_t(i)];
        auto *texto = new VelaDBTextBox(pagina);
        texto->setObjectName(QString::fromLatin1(campo));
        texto->setDataSource(fuente);
        texto->setDataField(QString::fromLatin1(campo));
        texto->setMinimumWidth(90);
        // Called last, so ajusta can override the binding and the minimum width.
        if (ajusta) {
            ajusta(*texto, campo);
        }
        auto *etiqueta = new QLabel(QString::fromUtf8(titulo), pagina);
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int fila = i % filas;
        // Each pair takes two grid columns: with 3 rows, index 4 goes to row 1, label in column 2
        // and box in column 3.
        const int columna = (i / filas) * 2;
        rejilla->addWidget(etiqueta, fila, columna);
        rejilla->addWidget(texto, fila, columna + 1);
    }
    for (int c = 0; c < columnas; ++c) {
        rejilla->setColumnStretch(c * 2 + 1, 1);
    }
    // The empty row below the fields takes the spare height.
    rejilla->setRowStretch(filas, 1);
    return pagina;
}

} // namespace cardo
