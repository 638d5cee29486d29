#pragma once

#include "ui/forms/servicios_forma.h"
#include "ui/forms/tipo_estado.h"

#include <QFrame>

class QLabel;
class QSplitter;

namespace cardo {

// The header of a screen or dialog: a 19-pixel strip with the "no record" image at the left and
// two panels for the active values of the two kinds, the first left-aligned and the second
// right-justified, split by a splitter. The layout is decided once by the kinds: with both kinds
// stNinguno there is no header; with one of them stNinguno the other panel fills the strip.
class EncabezadoForma final : public QFrame
{
    Q_OBJECT
public:
    explicit EncabezadoForma(QWidget *parent = nullptr);

    void disponePorTipos(TipoEstado tipo1, TipoEstado tipo2);
    // The texts from the active values of the two kinds.
    void asignaValoresActivos(TipoEstado tipo1, TipoEstado tipo2);
    ServiciosForma::Encabezado valores() const;

    QLabel *imgNoRecord() const { return m_imgNoRecord; }
    QLabel *texto1() const { return m_texto1; }
    QLabel *texto2() const { return m_texto2; }
    QFrame *valorActivo1() const { return m_valor1; }
    QFrame *valorActivo2() const { return m_valor2; }
    QSplitter *splitter() const { return m_splitter; }

private:
    QLabel *m_imgNoRecord;
    QSplitter *m_splitter;
    QFrame *m_valor1;
    QFrame *m_valor2;
    QLabel *m_texto1;
    QLabel *m_texto2;
    TipoEstado m_tipo1 = TipoEstado::stNinguno;
    TipoEstado m_tipo2 = TipoEstado::stNinguno;
};

} // namespace cardo
