-- The fingerprint templates that each enrolling computer already holds, so that the server sends
-- it only those it lacks; a computer that starts again holds none.

CREATE TABLE HUELLA_COMPU (
    HC_COMPUTA VARCHAR(60) NOT NULL,
    HU_FOLIO INTEGER NOT NULL REFERENCES HUELLAGTI (HU_FOLIO) ON DELETE CASCADE,
    PRIMARY KEY (HC_COMPUTA, HU_FOLIO)
);
