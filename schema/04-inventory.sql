-- Inventory: items, units, item types, brands, categories, opening stock, adjustments, goods receipts, delivery notes and FIFO cost layers.

-- A date-time of zero is day 0 of the platform, 1899-12-30 00:00:00.
-- KdLive (BuktiLive for documents) is the code of a live row and NULL for a deleted one: its
-- unique key keeps a code on one live row at a time.

CREATE TABLE qoINMStn (
  IdMStn INT NOT NULL AUTO_INCREMENT,
  KdMStn VARCHAR(100) NOT NULL DEFAULT '',
  NmMStn VARCHAR(255) NOT NULL DEFAULT '',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMStn, NULL)) PERSISTENT,
  PRIMARY KEY (IdMStn),
  UNIQUE KEY UX_qoINMStn_KdLive (KdLive),
  KEY ix_qoINMStn_Kd (KdMStn, Hapus),
  KEY ix_qoINMStn_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoINMJenisBrg (
  IdMJenisBrg INT NOT NULL AUTO_INCREMENT,
  KdMJenisBrg VARCHAR(100) NOT NULL DEFAULT '',
  NmMJenisBrg VARCHAR(255) NOT NULL DEFAULT '',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMJenisBrg, NULL)) PERSISTENT,
  PRIMARY KEY (IdMJenisBrg),
  UNIQUE KEY UX_qoINMJenisBrg_KdLive (KdLive),
  KEY ix_qoINMJenisBrg_Kd (KdMJenisBrg, Hapus),
  KEY ix_qoINMJenisBrg_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoINMMerk (
  IdMMerk INT NOT NULL AUTO_INCREMENT,
  KdMMerk VARCHAR(100) NOT NULL DEFAULT '',
  NmMMerk VARCHAR(255) NOT NULL DEFAULT '',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMMerk, NULL)) PERSISTENT,
  PRIMARY KEY (IdMMerk),
  UNIQUE KEY UX_qoINMMerk_KdLive (KdLive),
  KEY ix_qoINMMerk_Kd (KdMMerk, Hapus),
  KEY ix_qoINMMerk_Hapus (Hapus, Aktif)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The category code is the prefix of generated item codes.
CREATE TABLE qoINMKategoriBrg (
  IdMKategoriBrg INT NOT NULL AUTO_INCREMENT,
  KdMKategoriBrg VARCHAR(100) NOT NULL DEFAULT '',
  NmMKategoriBrg VARCHAR(100) NOT NULL DEFAULT '',
  IdMSalesManager INT NOT NULL DEFAULT 0,
  IdMPrkPersediaan INT NOT NULL DEFAULT 0,
  IdMPrkHPP INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMKategoriBrg, NULL)) PERSISTENT,
  PRIMARY KEY (IdMKategoriBrg),
  UNIQUE KEY UX_qoINMKategoriBrg_KdLive (KdLive),
  KEY ix_qoINMKategoriBrg_Kd (KdMKategoriBrg, Hapus),
  KEY ix_qoINMKategoriBrg_Hapus (Hapus, Aktif),
  KEY ix_qoINMKategoriBrg_Sales (IdMSalesManager),
  KEY ix_qoINMKategoriBrg_PrkPersediaan (IdMPrkPersediaan),
  KEY ix_qoINMKategoriBrg_PrkHPP (IdMPrkHPP)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Stocked items (HasStock 1) and cost items (HasStock 0) share one table.
CREATE TABLE qoINMBrg (
  IdMBrg INT NOT NULL AUTO_INCREMENT,
  KdMBrg VARCHAR(100) NOT NULL DEFAULT '',
  NmMBrg VARCHAR(100) NOT NULL DEFAULT '',
  Barcode VARCHAR(100) NOT NULL DEFAULT '',
  IdMStn INT NOT NULL DEFAULT 0,
  IdMJenisBrg INT NOT NULL DEFAULT 0,
  IdMKategoriBrg INT NOT NULL DEFAULT 0,
  IdMMerk INT NOT NULL DEFAULT 0,
  TipeBrg TEXT NOT NULL DEFAULT '',
  MinStock INT NOT NULL DEFAULT 0,
  MaxStock INT NOT NULL DEFAULT 0,
  HasStock TINYINT(1) NOT NULL DEFAULT 0,
  HasSN TINYINT(1) NOT NULL DEFAULT 0,
  IdMPrkPersediaan INT NOT NULL DEFAULT 0,
  IdMPrkHPP INT NOT NULL DEFAULT 0,
  IdMPrkBiaya INT NOT NULL DEFAULT 0, -- expense account of a cost item
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Aktif TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  -- Codes are unique among live rows over stocked and cost items together.
  KdLive VARCHAR(100) AS (IF(Hapus = 0, KdMBrg, NULL)) PERSISTENT,
  PRIMARY KEY (IdMBrg),
  UNIQUE KEY UX_qoINMBrg_KdLive (KdLive),
  KEY ix_qoINMBrg_Kd (KdMBrg, Hapus),
  KEY ix_qoINMBrg_Nm (NmMBrg),
  KEY ix_qoINMBrg_Hapus (Hapus, HasStock, Aktif),
  KEY ix_qoINMBrg_Stn (IdMStn),
  KEY ix_qoINMBrg_JenisBrg (IdMJenisBrg),
  KEY ix_qoINMBrg_KategoriBrg (IdMKategoriBrg),
  KEY ix_qoINMBrg_Merk (IdMMerk),
  KEY ix_qoINMBrg_PrkPersediaan (IdMPrkPersediaan),
  KEY ix_qoINMBrg_PrkHPP (IdMPrkHPP),
  KEY ix_qoINMBrg_PrkBiaya (IdMPrkBiaya)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Exactly one opening-stock row per item, written with the item itself.
CREATE TABLE qoINTSABrg (
  IdTSABrg INT NOT NULL AUTO_INCREMENT,
  IdMBrg INT NOT NULL DEFAULT 0,
  TglTSABrg DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Qty INT NOT NULL DEFAULT 0,
  HPP DECIMAL(19,4) NOT NULL DEFAULT 0,
  SubTotal DECIMAL(19,4) NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSABrg),
  UNIQUE KEY ux_qoINTSABrg_Brg (IdMBrg),
  KEY ix_qoINTSABrg_Tgl (TglTSABrg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Stock adjustment (IPY).
CREATE TABLE qoINTPenyesuaian (
  IdTPenyesuaian INT NOT NULL AUTO_INCREMENT,
  BuktiTPenyesuaian VARCHAR(255) NOT NULL DEFAULT '',
  TglTPenyesuaian DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  BuktiLive VARCHAR(255) AS (IF(Hapus = 0, BuktiTPenyesuaian, NULL)) PERSISTENT,
  PRIMARY KEY (IdTPenyesuaian),
  UNIQUE KEY UX_qoINTPenyesuaian_BuktiLive (BuktiLive),
  KEY ix_qoINTPenyesuaian_Bukti (BuktiTPenyesuaian, Hapus),
  KEY ix_qoINTPenyesuaian_Tgl (TglTPenyesuaian),
  KEY ix_qoINTPenyesuaian_Hapus (Hapus, Void)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Qty > 0 stock in, < 0 stock out, 0 a value-only line (Nilai).
CREATE TABLE qoINTPenyesuaianD (
  IdTPenyesuaianD INT NOT NULL AUTO_INCREMENT,
  IdTPenyesuaian INT NOT NULL DEFAULT 0,
  IdMPrk INT NOT NULL DEFAULT 0,
  IdMBrg INT NOT NULL DEFAULT 0,
  Qty INT NOT NULL DEFAULT 0,
  HrgStn DECIMAL(19,4) NOT NULL DEFAULT 0,
  SubTotal DECIMAL(19,4) NOT NULL DEFAULT 0,
  HPP DECIMAL(19,4) NOT NULL DEFAULT 0,
  HPPTotal DECIMAL(19,4) NOT NULL DEFAULT 0,
  Nilai DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTPenyesuaianD),
  KEY ix_qoINTPenyesuaianD_T (IdTPenyesuaian),
  KEY ix_qoINTPenyesuaianD_Brg (IdMBrg),
  KEY ix_qoINTPenyesuaianD_Prk (IdMPrk)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Goods receipt (IPB). JenisTLPB: 0 purchase, 1 sales return, 2 lent goods back; StatusTLPB 1 = closed.
CREATE TABLE qoINTLPB (
  IdTLPB INT NOT NULL AUTO_INCREMENT,
  BuktiTLPB VARCHAR(255) NOT NULL DEFAULT '',
  TglTLPB DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  JenisTLPB INT NOT NULL DEFAULT 0,
  StatusTLPB INT NOT NULL DEFAULT 0,
  IdTPO INT NOT NULL DEFAULT 0,
  IdMSup INT NOT NULL DEFAULT 0,
  IdTJual INT NOT NULL DEFAULT 0,
  IdTSJ INT NOT NULL DEFAULT 0,
  IdMSales INT NOT NULL DEFAULT 0,
  IdMSalesManager INT NOT NULL DEFAULT 0,
  IdMCust INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTLPB),
  KEY ix_qoINTLPB_Bukti (BuktiTLPB, Hapus),
  KEY ix_qoINTLPB_Tgl (TglTLPB),
  KEY ix_qoINTLPB_Hapus (Hapus, Void, JenisTLPB, StatusTLPB),
  KEY ix_qoINTLPB_TPO (IdTPO),
  KEY ix_qoINTLPB_TJual (IdTJual),
  KEY ix_qoINTLPB_TSJ (IdTSJ),
  KEY ix_qoINTLPB_Sup (IdMSup),
  KEY ix_qoINTLPB_Cust (IdMCust),
  KEY ix_qoINTLPB_Sales (IdMSales),
  KEY ix_qoINTLPB_SalesManager (IdMSalesManager)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- The *Acuan columns carry the source line's price and discounts for documents drawn later.
CREATE TABLE qoINTLPBD (
  IdTLPBD INT NOT NULL AUTO_INCREMENT,
  IdTLPB INT NOT NULL DEFAULT 0,
  IdTPOD INT NOT NULL DEFAULT 0,
  IdTJualD INT NOT NULL DEFAULT 0,
  IdTSJD INT NOT NULL DEFAULT 0,
  IdMBrg INT NOT NULL DEFAULT 0,
  Qty INT NOT NULL DEFAULT 0,
  HrgStnAcuan DECIMAL(19,4) NOT NULL DEFAULT 0,
  DiscPAcuan DECIMAL(19,4) NOT NULL DEFAULT 0,
  DiscVAcuan DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTLPBD),
  KEY ix_qoINTLPBD_T (IdTLPB),
  KEY ix_qoINTLPBD_Brg (IdMBrg),
  KEY ix_qoINTLPBD_TPOD (IdTPOD),
  KEY ix_qoINTLPBD_TJualD (IdTJualD),
  KEY ix_qoINTLPBD_TSJD (IdTSJD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Delivery note (ISJ). JenisTSJ: 0 sale, 1 purchase return, 2 lending, 3 sample; StatusTSJ 1 = closed.
CREATE TABLE qoINTSJ (
  IdTSJ INT NOT NULL AUTO_INCREMENT,
  BuktiTSJ VARCHAR(255) NOT NULL DEFAULT '',
  TglTSJ DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  JenisTSJ INT NOT NULL DEFAULT 0,
  StatusTSJ INT NOT NULL DEFAULT 0,
  IdTSO INT NOT NULL DEFAULT 0,
  IdTPenawaran INT NOT NULL DEFAULT 0,
  IdMSales INT NOT NULL DEFAULT 0,
  IdMSalesManager INT NOT NULL DEFAULT 0,
  IdMCust INT NOT NULL DEFAULT 0,
  IdTBeli INT NOT NULL DEFAULT 0,
  IdMSup INT NOT NULL DEFAULT 0,
  IdMUserCreate INT NOT NULL DEFAULT 0,
  TglCreate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  IdMUserUpdate INT NOT NULL DEFAULT 0,
  TglUpdate DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  CountEdit INT NOT NULL DEFAULT 0,
  CountPrint INT NOT NULL DEFAULT 0,
  Void TINYINT(1) NOT NULL DEFAULT 0,
  Hapus TINYINT(1) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (IdTSJ),
  KEY ix_qoINTSJ_Bukti (BuktiTSJ, Hapus),
  KEY ix_qoINTSJ_Tgl (TglTSJ),
  KEY ix_qoINTSJ_Hapus (Hapus, Void, JenisTSJ, StatusTSJ),
  KEY ix_qoINTSJ_TSO (IdTSO),
  KEY ix_qoINTSJ_TPenawaran (IdTPenawaran),
  KEY ix_qoINTSJ_TBeli (IdTBeli),
  KEY ix_qoINTSJ_Cust (IdMCust),
  KEY ix_qoINTSJ_Sup (IdMSup),
  KEY ix_qoINTSJ_Sales (IdMSales),
  KEY ix_qoINTSJ_SalesManager (IdMSalesManager)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

CREATE TABLE qoINTSJD (
  IdTSJD INT NOT NULL AUTO_INCREMENT,
  IdTSJ INT NOT NULL DEFAULT 0,
  IdTSOD INT NOT NULL DEFAULT 0,
  IdTPenawaranD INT NOT NULL DEFAULT 0,
  IdTBeliD INT NOT NULL DEFAULT 0,
  IdMBrg INT NOT NULL DEFAULT 0,
  Qty INT NOT NULL DEFAULT 0,
  HrgStnAcuan DECIMAL(19,4) NOT NULL DEFAULT 0,
  DiscPAcuan DECIMAL(19,4) NOT NULL DEFAULT 0,
  DiscVAcuan DECIMAL(19,4) NOT NULL DEFAULT 0,
  Keterangan VARCHAR(255) NOT NULL DEFAULT '',
  NmMBrgShow VARCHAR(255) NOT NULL DEFAULT '', -- item name as printed on the note
  PRIMARY KEY (IdTSJD),
  KEY ix_qoINTSJD_T (IdTSJ),
  KEY ix_qoINTSJD_Brg (IdMBrg),
  KEY ix_qoINTSJD_TSOD (IdTSOD),
  KEY ix_qoINTSJD_TPenawaranD (IdTPenawaranD),
  KEY ix_qoINTSJD_TBeliD (IdTBeliD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- FIFO cost layers. The key is invisible (a cluster needs one on every table): the layer
-- rebuild inserts a plain select of exactly these seven columns. A layer is identified by
-- (IdMBrg, IdTrans, IdTransD, JenisTrans, HPP); negative Qty is a shortage. HPP is matched
-- by equality, so it must stay exact.
CREATE TABLE qoINLFIFO (
  IdLFIFO BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  IdMBrg INT NOT NULL DEFAULT 0,
  IdTrans INT NOT NULL DEFAULT 0,
  IdTransD INT NOT NULL DEFAULT 0,
  JenisTrans CHAR(3) NOT NULL DEFAULT '',
  TglTrans DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Qty INT NOT NULL DEFAULT 0,
  HPP DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdLFIFO),
  KEY ix_qoINLFIFO_Brg_Tgl (IdMBrg, TglTrans),
  KEY ix_qoINLFIFO_Layer (IdMBrg, IdTrans, IdTransD, JenisTrans, HPP),
  KEY ix_qoINLFIFO_Trans (JenisTrans, IdTrans)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- FIFO pieces taken by sales invoice lines (RJL); IdTrans..HPP name the layer's source line.
CREATE TABLE qoARTJualDF (
  IdTJualDF BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  IdTJual INT NOT NULL DEFAULT 0,
  IdTJualD INT NOT NULL DEFAULT 0,
  IdMBrg INT NOT NULL DEFAULT 0,
  IdTrans INT NOT NULL DEFAULT 0,
  IdTransD INT NOT NULL DEFAULT 0,
  JenisTrans CHAR(3) NOT NULL DEFAULT '',
  TglTrans DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Qty INT NOT NULL DEFAULT 0,
  HPP DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTJualDF),
  KEY ix_qoARTJualDF_T (IdTJual),
  KEY ix_qoARTJualDF_TD (IdTJualD),
  KEY ix_qoARTJualDF_Brg (IdMBrg),
  KEY ix_qoARTJualDF_Src (IdTrans, IdTransD, JenisTrans)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- FIFO pieces taken by purchase return lines (PRB).
CREATE TABLE qoAPTRBeliDF (
  IdTRBeliDF BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  IdTRBeli INT NOT NULL DEFAULT 0,
  IdTRBeliD INT NOT NULL DEFAULT 0,
  IdMBrg INT NOT NULL DEFAULT 0,
  IdTrans INT NOT NULL DEFAULT 0,
  IdTransD INT NOT NULL DEFAULT 0,
  JenisTrans CHAR(3) NOT NULL DEFAULT '',
  TglTrans DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Qty INT NOT NULL DEFAULT 0,
  HPP DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTRBeliDF),
  KEY ix_qoAPTRBeliDF_T (IdTRBeli),
  KEY ix_qoAPTRBeliDF_TD (IdTRBeliD),
  KEY ix_qoAPTRBeliDF_Brg (IdMBrg),
  KEY ix_qoAPTRBeliDF_Src (IdTrans, IdTransD, JenisTrans)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- FIFO pieces taken by stock-out adjustment lines (IPY, Qty < 0).
CREATE TABLE qoINTPenyesuaianDF (
  IdTPenyesuaianDF BIGINT NOT NULL AUTO_INCREMENT INVISIBLE,
  IdTPenyesuaian INT NOT NULL DEFAULT 0,
  IdTPenyesuaianD INT NOT NULL DEFAULT 0,
  IdMBrg INT NOT NULL DEFAULT 0,
  IdTrans INT NOT NULL DEFAULT 0,
  IdTransD INT NOT NULL DEFAULT 0,
  JenisTrans CHAR(3) NOT NULL DEFAULT '',
  TglTrans DATETIME NOT NULL DEFAULT '1899-12-30 00:00:00',
  Qty INT NOT NULL DEFAULT 0,
  HPP DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (IdTPenyesuaianDF),
  KEY ix_qoINTPenyesuaianDF_T (IdTPenyesuaian),
  KEY ix_qoINTPenyesuaianDF_TD (IdTPenyesuaianD),
  KEY ix_qoINTPenyesuaianDF_Brg (IdMBrg),
  KEY ix_qoINTPenyesuaianDF_Src (IdTrans, IdTransD, JenisTrans)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Each item's stock at a posted month's end, kept by the posting run: the position reads it
-- instead of every document up to that day. Sumber 0: opening-stock rows (they count only
-- while the item is not deleted), 1: invoiced documents and adjustments.
CREATE TABLE qoINLStockTutup (
  Periode  INT            NOT NULL,
  IdMBrg   INT            NOT NULL,
  Sumber   TINYINT        NOT NULL,
  Qty      BIGINT         NOT NULL DEFAULT 0,
  QtyReal  BIGINT         NOT NULL DEFAULT 0,
  Total    DECIMAL(23,4)  NOT NULL DEFAULT 0,
  PRIMARY KEY (Periode, IdMBrg, Sumber),
  KEY IX_qoINLStockTutup_Brg (IdMBrg, Periode)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;

-- Beside them, per line table of the invoiced kinds (Tabel): IdAwal, no line of a document
-- dated after the month's end has a lower id. One item's lines after the kept month are then
-- a range of the item's index (IdMBrg, line id) instead of its whole history. A month kept
-- without these rows is read without the bound.
CREATE TABLE qoINLStockTutupId (
  Periode  INT          NOT NULL,
  Tabel    VARCHAR(40)  NOT NULL,
  IdAwal   INT          NOT NULL,
  PRIMARY KEY (Periode, Tabel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_ai_ci;
