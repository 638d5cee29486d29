#pragma once

#include "ui/forms/base_consulta.h"

class QLabel;
class QPushButton;

namespace cardo {

class DmRecursos;
class VelaDBTextBox;

// "Foto e Imágenes": the images of the active employee, one at a time with its type and remarks,
// moved through with first, previous, next and last; "Capturar Imagen Desde Video" takes a picture
// from the video device into the image shown (or a first "FOTO" image).
class EmpFoto final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 11;
    static constexpr int kAyuda = 10122;

    explicit EmpFoto(DmRecursos &dm, QWidget *parent = nullptr);
    ~EmpFoto() override;
    static QString clase() { return QStringLiteral("EmpFoto"); }

    QLabel *foto() const { return m_foto; }
    QPushButton *navegador(const char *nombre) const;

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void cargaFoto();
    bool conDialogo() const;

    DmRecursos &m_dm;
    QLabel *m_foto;
};

} // namespace cardo
