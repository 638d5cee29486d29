-- The cap of an exempt identity as the law states it ("15 UMA") and the span the cap applies to
-- ("Anual", "Por evento"), which the view of the exempting concepts shows.
ALTER TABLE IDENTIDAD ADD COLUMN ID_EX_TOPE VARCHAR(30) NOT NULL DEFAULT '';
ALTER TABLE IDENTIDAD ADD COLUMN ID_EX_TIPO VARCHAR(20) NOT NULL DEFAULT '';
