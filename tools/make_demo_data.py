#!/usr/bin/python3
# -*- coding: utf-8 -*-
"""Generate the demo program folder data/demo/ for ovw32.

Usage:
    /usr/bin/python3 tools/make_demo_data.py [OUTPUT_DIR]

OUTPUT_DIR defaults to data/demo/ below the repository root (the parent of
this script's folder).  The series plan is also written to
tools/demo_series.md next to this script, and the sealed products' card lists
to src/decks/ProductSerials.cpp.  Standard library only; the output
is byte-for-byte reproducible (fixed random seed, no time stamps).

Files written into OUTPUT_DIR:
    card.txt      card database (cp932, CR LF, one item per line)
    comment.ini   user remarks (cp932, CR LF)
    AppTbl.ini    linked applications (cp932, CR LF)
    readme.txt    operating manual (UTF-8, CR LF)
    CCALL.png CTALL.png CIALL.png CEALL.png CBALL.png CFALL.png
                  type pictures, 57 x 65
    CM01.png      Ghost token, CURA.png card back, 57 x 65
    cNNN.png      pictures of single cards, 57 x 65
    HNNN.png      card help pictures, 200 x 280
    field.png     field background, 800 x 600
    .gitattributes  keeps git from touching the CR LF / cp932 files

Serial number plan
------------------
The demo cards form five series (1..5).  Every series card gets the serial

    serial = base + index          index 0..99
    base   = 0, 100, 300, 400, 500 for the series 1..5 (the 200s hold the
             book cards, which came out between the second and third series)

and its rarity follows from the index:

    index  0..45   common   (46)   series 4: index 0..15 are the cards that
                                   only its starter contains ("starter")
    index 46..75   uncommon (30)
    index 76..99   rare     (24)

Each series has 100 cards: 58 characters, 8 tags, 11 items, 12 events,
5 battles and 6 fields.  Card numbers are grouped by type as usual
(0..299 characters, 300..399 tags, 400..599 items, 600..799 events,
800..899 battles, 900..999 fields), series after series inside each type
range, so card number and serial are independent of each other.  Within a
rarity the types are shuffled (fixed seed) so every rarity mixes types.

Serials outside the series:
    601..609   special cards (the fourth slot of the series-4 starter)
    200..205   book bonus cards (one per book product; 204 was never printed)
    (none)     three promotional cards written with the type letter only

Series 4 is a compilation: besides its own cards it reprints 15/15/14
commons, 20 uncommons each and all rares of series 1..3.  Those reprints
carry the edition code "4" as well, so "all cards with edition 4" and the
series-4 product lists agree.

Edition codes: "1".."5" the series (plus "4" on the reprints), "0" special
cards and a few series-5 cards, "B" book cards and a few rares, "F" the
promotional cards and a few rares.

tools/demo_series.md lists the ranges and the product lists built from these
serials; the program's sealed-deck editor sells exactly these products.
"""

import os
import random
import struct
import sys
import zlib

SEED = 20240615
CARD_TEXT_VERSION = "OVDEMO-1.00"

CRLF = "\r\n"
STAT_NAMES_CHAR = "力早賢根感"
FW_DIGITS = "０１２３４５６７８９"


def fw(n):
    """Non-negative integer in full-width digits."""
    return "".join(FW_DIGITS[int(c)] for c in str(n))


# ---------------------------------------------------------------------------
# World data
# ---------------------------------------------------------------------------
# Named characters: given name, family name, title, type line.
# Units and creatures: name, type line.

SERIES = {
    1: dict(
        title="灯火の王国",
        place="王都ランセル",
        race="人間",
        fields_ref="王都ランセル",
        colour=(236, 196, 112),
        colour2=(120, 80, 40),
        named="""
リゼット,アルナール,灯火の聖女,人間・神官
ガルヴァン,ロシュフォール,白銀騎士団長,人間・騎士
アルド,ベルネ,見習い騎士,人間・騎士
セシリア,ボーモン,聖堂の,人間・神官
ユーグ,ダルマス,近衛隊長,人間・騎士
マルテ,コルヴォ,鍛冶場の,人間・職人
オズワルド,ランセル,若き国王,人間・王族
エレイン,ランセル,第二王女,人間・王族
ベネット,ショーム,弓兵隊長,人間・弓兵
クロード,ヴァラン,灯台守りの,人間・灯台守
フィオナ,ルメール,旅の吟遊詩人,人間・歌い手
ロラン,グリモー,老練の槍使い,人間・兵士
ティボー,マレ,伝令の,人間・斥候
イザベル,ドゥラン,宮廷魔術師,人間・魔術師
ノエル,ファブル,孤児院の,人間・少年
ヘクター,ブラム,城門の守護者,人間・騎士
アデル,ソラン,癒し手,人間・神官
シモン,ルグラン,王都の商人,人間・商人
ミレイユ,デュポワ,花売りの,人間・町娘
バルド,アイゼン,重装騎士,人間・騎士
コレット,ミニョン,厨房の,人間・料理人
ギヨーム,オルネ,騎士団参謀,人間・軍師
ルシアン,ヴェイユ,銀槍の,人間・騎士
オデット,クレール,聖堂騎士,人間・騎士
レナルド,バスティア,放浪の剣士,人間・剣士
カミーユ,フロワ,見張り塔の,人間・弓兵
""",
        variants=[("リゼット", "（聖灯）", "人間・神官"),
                  ("ノエル", "　（騎士）", "人間・騎士")],
        units="""
王都の衛兵,人間・兵士
白銀騎士団の従騎士,人間・騎士
灯台の見張り,人間・兵士
聖堂の僧兵,人間・神官
ランセル槍兵,人間・兵士
ランセル弓兵,人間・弓兵
辺境の民兵,人間・兵士
早馬の伝令,人間・斥候
麦畑の斥候,人間・斥候
白銀の軍馬,獣・騎獣
城門の番犬,獣
鷹匠の若鷹,獣・鳥
巡礼の老人,人間・神官
灯火の小精,精霊
城壁の石像兵,魔造物・兵士
鐘つきの少年,人間・少年
重槍騎兵,人間・騎士
聖堂の見習い,人間・神官
王都の職人,人間・職人
港の漁師,人間・民
騎士団の料理番,人間・料理人
白銀の近衛兵,人間・騎士
老いた灯台守,人間・灯台守
聖歌隊の少女,人間・神官
街道の護衛,人間・傭兵
灯火騎兵隊,人間・騎士
王家の影,人間・密偵
宿屋の看板娘,人間・町娘
麦わらの案山子,魔造物
古戦場の英霊,亡霊・騎士
""",
        items="""
白銀の長剣,武器
聖灯のランタン,魔導具
騎士団の大盾,防具
王家の指輪,装飾品
白銀の鎖帷子,防具
祈りの聖水,道具
灯台の鐘,魔導具
銀の騎兵槍,武器
王都の地図,道具
勇者の外套,防具
戦馬の鞍,乗騎
""",
        events="""
騎士の誓い,儀式
聖灯の祝福,奇跡
王命,計略
突撃号令,戦術
籠城,戦術
夜明けの鐘,奇跡
援軍到着,戦術
決闘の申し込み,計略
癒しの祈り,奇跡
戦略的撤退,戦術
凱旋,儀式
灯火の奇跡,奇跡
""",
        battles="""
一騎討ち,決闘
城門攻防戦,攻城
平原の会戦,会戦
馬上槍試合,試合
夜明けの奇襲,奇襲
""",
        fields="""
王都ランセル,都市
白銀の城壁,城塞
灯台の岬,地形
聖堂の回廊,聖域
黄金の麦畑,地形
古戦場,地形
""",
        abilities=[
            "灯火：自分のターン開始時、味方キャラが３体以上なら、カードを１枚引く。",
            "［消耗］：味方の［騎士］キャラ１体を回復させる。",
            "このキャラが守るとき、根＋２（ターン終了まで）。",
        ],
        flavour=[
            "『灯が消えぬかぎり、王国は倒れぬ。』",
            "『白銀の誓いにかけて。』",
            "『夜明けの鐘が鳴る。さあ、門を開けよ。』",
            "『剣は民のために、盾は友のために。』",
            "『灯台の光は、迷う者すべてを照らす。』",
            "『王都の朝は、焼きたてのパンの匂いから始まる。』",
        ],
    ),
    2: dict(
        title="霧の森",
        place="霧の森セルヴァーナ",
        race="妖精",
        fields_ref="霧の森",
        colour=(128, 196, 136),
        colour2=(40, 90, 50),
        named="""
シルフィナ,ヴェルデ,霧森の女王,妖精・王族
カイル,ロウファング,銀狼の,獣人・狩人
ネリス,ミストラ,精霊使い,妖精・術士
ルゥ,ポム,木漏れ日の,妖精・子供
オルム,ドラン,古樹の賢者,樹人・賢者
ファルカ,ホーク,鷹の目の,獣人・弓手
イリス,フェイ,朝露の,妖精・癒し手
グラント,ベアハイド,熊の戦士,獣人・戦士
ミュール,エコー,木霊の,精霊
ラナ,ウィロウ,柳の薬師,妖精・薬師
セイル,ブランチ,枝渡りの,獣人・斥候
ティア,ルーン,泉の巫女,妖精・巫女
ザック,ソーン,茨の番人,樹人・戦士
エメ,リーフ,若葉の,妖精・術士
ボルグ,タスク,猪突の,獣人・戦士
ニナ,ミント,薬草摘みの,獣人・薬師
ヨルン,モス,苔むす,樹人・賢者
フレイ,ウィング,風読みの,妖精・術士
クー,シェイド,影渡りの,獣人・密偵
アウラ,ブリーズ,霧の歌姫,精霊・歌い手
ロイク,バーク,樹皮鎧の,樹人・戦士
ピピ,ベル,鈴鳴りの,妖精・子供
ガロ,ファング,牙の族長,獣人・族長
メルル,ドロップ,雫の,精霊
ハンナ,グローブ,森番の,獣人・森番
ユエ,ムーン,月下の狩人,妖精・狩人
""",
        variants=[("ネリス", "（霧纏い）", "妖精・術士"),
                  ("カイル", "　（月夜）", "獣人・狩人")],
        units="""
霧森の狼,獣
森の小妖精,妖精
若木の樹人,樹人
泉の水精,精霊
茸の子,妖精
角ウサギ,獣
大角鹿,獣・騎獣
霧梟,獣・鳥
獣人の若者,獣人・戦士
獣人の狩人,獣人・狩人
蔓の罠師,獣人・斥候
妖精の弓手,妖精・弓手
苔の大亀,獣
蜂の群れ,獣・虫
森の歌い手,妖精・歌い手
古樹の番兵,樹人・戦士
霧隠れの狐,獣
葉隠れの忍び,獣人・密偵
泉の蛙,獣
光る蝶,獣・虫
蔦の魔物,植物
花冠の乙女,妖精
樹上の見張り,獣人・斥候
熊の若武者,獣人・戦士
霧の小精霊,精霊
月光の白鹿,獣・聖獣
朽ち木の亡霊,亡霊
根っこの小人,妖精
渡り鳥の群れ,獣・鳥
森の獣医,獣人・薬師
""",
        items="""
世界樹の枝杖,武器
霧織りの外套,防具
木の実の首飾り,装飾品
狩人の長弓,武器
精霊の笛,魔導具
朝露の小瓶,道具
熊皮の鎧,防具
牙の短剣,武器
大角鹿の手綱,乗騎
蔓の投げ縄,道具
古樹の種,魔導具
""",
        events="""
霧隠れ,魔法
森の怒り,魔法
精霊の加護,魔法
狩りの始まり,戦術
獣の咆哮,戦術
芽吹き,魔法
木霊返し,魔法
月夜の宴,儀式
迷いの森,計略
癒しの泉,魔法
群れの絆,戦術
大地の息吹,魔法
""",
        battles="""
樹海の追撃戦,追撃
霧中の遭遇戦,遭遇
狩猟競争,試合
獣道の待ち伏せ,奇襲
聖樹防衛戦,防衛
""",
        fields="""
霧の森,地形
世界樹の根元,聖域
精霊の泉,聖域
獣の隠れ里,集落
月明かりの草原,地形
迷いの小径,地形
""",
        abilities=[
            "霧隠れ：このキャラは、相手のターン中は攻撃の対象にならない。",
            "［消耗］：ゴミ箱の［獣］カード１枚をデッキの一番下に置く。",
            "味方の［妖精］キャラが場に出るたび、このキャラを回復させる。",
        ],
        flavour=[
            "『霧の向こうで、森はいつもこちらを見ている。』",
            "『木霊は嘘をつかない。ただ、全部は話さないだけ。』",
            "『月の夜は、狼も妖精も同じ歌を歌う。』",
            "『古い樹ほど、よく眠り、よく覚えている。』",
            "『森に入るなら、名前を一つ置いていきなさい。』",
            "『朝露ひとしずくに、森じゅうの光が宿る。』",
        ],
    ),
    3: dict(
        title="砂海の商都",
        place="交易都市ザハラン",
        race="竜人",
        fields_ref="交易都市ザハラン",
        colour=(232, 196, 140),
        colour2=(140, 90, 40),
        named="""
ザイード,ハリム,砂海の豪商,人間・商人
ナジャ,ファラ,踊り子,人間・踊り子
ラシード,ボルク,竜鱗の傭兵,竜人・傭兵
カミラ,セレン,隊商の頭,人間・商人
コグ,ゼンマイ,機巧の番兵,機巧人・兵士
ヤスミナ,ローズ,香料商の,人間・商人
ドルガ,ヴァイパー,砂賊の首領,人間・盗賊
エンリ,ブラス,真鍮の技師,人間・技師
ソラヤ,ミラージュ,蜃気楼の,人間・幻術士
ガズ,クロウ,片目の,竜人・傭兵
リュート,サンド,砂笛の,人間・歌い手
マフル,オアシス,泉守りの,人間・神官
ティカ,スパーク,火花の,機巧人・技師
バドル,ドラゴ,竜人の長老,竜人・族長
サフィ,ジェム,宝石磨きの,人間・職人
ゼノ,ピストン,蒸気の拳闘士,機巧人・戦士
ハーラ,デューン,砂丘の案内人,人間・斥候
イブン,スター,星図売りの,人間・商人
ルカ,ダガー,路地裏の,人間・盗賊
オマル,シールド,城壁の衛兵長,人間・兵士
ミナ,コイン,両替商の,人間・商人
ジン,ランプ,ランプの精,精霊
ファズル,アンバー,琥珀の目の,竜人・術士
ネム,ボルト,歯車の子,機巧人・子供
カシム,フォージ,炉の親方,人間・職人
ライラ,ナイト,夜市の歌姫,人間・歌い手
""",
        variants=[("ナジャ", "（舞姫）", "人間・踊り子"),
                  ("ゼノ", "　（改）", "機巧人・戦士")],
        units="""
砂海の商人,人間・商人
隊商の護衛,人間・傭兵
砂賊の手下,人間・盗賊
駱駝,獣・騎獣
砂鮫,獣
砂漠の蠍,獣・虫
機巧の番犬,機巧人
真鍮の歩哨,機巧人・兵士
竜人の戦士,竜人・戦士
竜人の若者,竜人
市場のすり,人間・盗賊
水売りの少年,人間・子供
オアシスの巫女,人間・神官
蒸気ゴーレム,機巧人
砂嵐の精,精霊
日干し煉瓦の兵,魔造物・兵士
蜃気楼の幻影,幻影
金貨の亡者,亡霊
ザハラン弓兵,人間・弓兵
ザハラン槍兵,人間・兵士
酒場の用心棒,人間・傭兵
飛竜乗り,竜人・騎兵
大砂虫,獣
ゼンマイ鳥,機巧人・鳥
絨毯職人,人間・職人
占い師の老婆,人間・術士
遺跡の盗掘者,人間・盗賊
夜市の道化,人間・芸人
砂漠狐,獣
塩の巨人,巨人
""",
        items="""
三日月刀,武器
蒸気式連弩,武器
真鍮の義手,装飾品
空飛ぶ絨毯,乗騎
魔法のランプ,魔導具
砂漠の水袋,道具
竜鱗の盾,防具
黄金の天秤,魔導具
砂除けの頭布,防具
煙玉,道具
契約の羊皮紙,道具
""",
        events="""
値切り交渉,計略
砂嵐,魔法
闇市,計略
傭兵契約,計略
蒸気爆発,技術
蜃気楼,魔法
隊商の到着,戦術
黄金の雨,計略
罠の設置,技術
盗賊の夜,計略
竜の血潮,儀式
歯車仕掛け,技術
""",
        battles="""
砂上の決闘,決闘
隊商襲撃,奇襲
闘技場,試合
砂海の艦隊戦,会戦
市場の大乱闘,乱戦
""",
        fields="""
交易都市ザハラン,都市
大砂海,地形
蒸気工房,施設
夜の大市場,都市
砂に埋もれた遺跡,遺跡
緑のオアシス,地形
""",
        abilities=[
            "取引：手札を１枚捨てて、カードを２枚引く。この能力は１ターンに１回しか使えない。",
            "このキャラが装備しているアイテムカード１枚につき、力＋１。",
            "［消耗］：相手のアイテムカード１枚を選び、消耗させる。",
        ],
        flavour=[
            "『砂の上では、水と約束がいちばん高く売れる。』",
            "『値札のないものこそ、いちばん高い。』",
            "『歯車は嘘をつかない。油を差し忘れた者が悪いのだ。』",
            "『砂海を渡る者は、星と駱駝を信じよ。』",
            "『夜市の灯は、朝には跡形もない。』",
            "『竜の血は熱く、砂よりも乾かない。』",
        ],
    ),
    4: dict(
        title="星詠みの塔",
        place="星詠みの塔アストリオン",
        race="魔術師",
        fields_ref="星詠みの塔",
        colour=(144, 144, 216),
        colour2=(40, 40, 110),
        named="""
アストリッド,ノヴァ,星詠みの塔主,人間・魔術師
セレス,ミルキー,星図の,人間・占星術師
ヴィクトル,オーブ,塔の門番,人間・兵士
ルミ,ステラ,見習い魔術師,人間・魔術師
オルフェ,クロノ,時読みの,人間・賢者
ヘルガ,フラスク,錬金術師,人間・錬金術師
キキ,ネロ,黒猫の使い魔,獣・使い魔
マーリス,ソーン,禁書庫の司書,人間・学者
ジュノー,ブレイズ,炎の導師,人間・魔術師
ニクス,フロスト,氷の導師,妖精・魔術師
テオ,グラビス,重力術士,人間・魔術師
エスカ,ライト,光の書記,人間・学者
ソーマ,ドリーム,夢見の,人間・占星術師
パルマ,スクロール,巻物売りの,人間・商人
ゼフィ,ウィンド,風の導師,妖精・魔術師
クラウス,ゲート,転移門の番人,人間・魔術師
リリア,プリズム,虹の,妖精・術士
ドミニク,ルーン,刻印師,人間・職人
ミオ,ベル,星の歌い手,人間・歌い手
ハイン,アッシュ,灰の学徒,人間・学者
フラン,コメット,彗星の,人間・魔術師
ベルナ,ホロスコ,暦の番人,人間・賢者
オクト,パス,八つ目の使い魔,魔族・使い魔
トウル,ハウル,天狼の,獣・使い魔
エリカ,ミラー,鏡の魔女,人間・魔術師
ノーム,ダイアル,日時計の,妖精・学者
""",
        variants=[("ルミ", "（一人前）", "人間・魔術師"),
                  ("テオ", "　（覚醒）", "人間・魔術師")],
        units="""
塔の見習い,人間・魔術師
星屑の使い魔,精霊・使い魔
書庫の紙魚,獣・虫
歩く魔導書,魔造物
水晶の番兵,魔造物・兵士
ふくろうの使い魔,獣・使い魔
炎の小精霊,精霊
氷の小精霊,精霊
雷の小精霊,精霊
土の小精霊,精霊
望遠鏡の番人,人間・学者
塔の清掃人形,魔造物
錬金の失敗作,魔造物
星読みの子,人間・占星術師
月の兎,獣・聖獣
流れ星の子,精霊
砂時計の精,精霊
魔法陣の守り手,魔族
迷い込んだ旅人,人間・民
塔の料理人,人間・料理人
鏡の中の住人,幻影
影法師,魔族
羽ペンの妖精,妖精
天球儀の番人,魔造物
夜空の鯨,獣・聖獣
白衣の研究員,人間・学者
魔力の泡,精霊
封印の番犬,獣・使い魔
紙の鳥,魔造物・鳥
星霜の老魔導師,人間・魔術師
""",
        items="""
星詠みの杖,武器
天球儀,魔導具
禁書,魔導具
賢者の石,装飾品
魔力の水晶,道具
星霜の法衣,防具
時の砂時計,魔導具
飛行の箒,乗騎
封印の鎖,道具
月長石の指輪,装飾品
魔導師の眼鏡,装飾品
""",
        events="""
流星雨,魔法
時間停止,魔法
星の導き,占術
魔力暴走,魔法
転移,魔法
予言,占術
封印術,魔法
錬成,錬金
知識の泉,魔法
反射の鏡,魔法
星座の加護,占術
大魔法陣,儀式
""",
        battles="""
魔術師の決闘,決闘
塔の攻防,攻城
星降る夜の戦い,会戦
知恵比べ,試合
結界突破,奇襲
""",
        fields="""
星詠みの塔,施設
大図書館,施設
天文台の屋上,施設
浮遊する庭園,聖域
魔力の渦,天候
満天の星空,天候
""",
        abilities=[
            "詠唱：自分のイベントカードのコストを１少なくして使える（最低０）。",
            "［消耗］：デッキの一番上を公開する。それがイベントカードなら手札に加える。",
            "このキャラの賢は、自分の手札１枚につき＋１される（最大＋３）。",
        ],
        flavour=[
            "『星は答えない。ただ、問いの形を教えてくれる。』",
            "『禁書とは、まだ読む覚悟のない者の本のことだ。』",
            "『塔の階段は、昨日と今日で数が違う。』",
            "『流れ星に願う前に、まず計算を済ませなさい。』",
            "『使い魔は主を選ばない。主が使い魔に選ばれるのだ。』",
            "『夜が深いほど、星はよく見える。』",
        ],
    ),
    5: dict(
        title="深淵の門",
        place="深淵の門ノクティス",
        race="魔族",
        fields_ref="深淵の門",
        colour=(168, 104, 152),
        colour2=(60, 20, 60),
        named="""
ノクティア,ヴェイル,深淵の女帝,魔族・王族
ザルク,ボーン,骨の魔将,亡霊・魔将
モルガ,シェイド,死霊術師,人間・死霊術師
ヴァルグ,ヘルム,黒鎧の騎士,魔族・騎士
エルザ,フォール,堕ちた聖女,人間・神官
グリム,ファング,夜狼王,獣・魔獣
カーラ,ミスト,霧の吸血姫,魔族・貴族
ドレイク,アッシュ,灰燼竜,竜
ゾルダ,クロウ,鴉の魔女,魔族・魔術師
イーヴァ,ソーン,茨の姫,魔族・貴族
ガドラ,スカル,墓守りの,亡霊
ネフィ,ダスク,黄昏の,魔族・術士
オグル,マウ,大喰らいの,魔族・魔獣
シェラ,ヴォイド,虚ろの,亡霊・術士
ロゼ,ブラッド,血薔薇の,魔族・貴族
ハーデン,ゲート,深淵の門番,魔族・兵士
ユラ,ランタン,鬼火の,亡霊
ヴォルク,チェイン,鎖の処刑人,魔族・戦士
ミザリ,ティア,涙の,亡霊
ゼグ,ホーン,角の戦鬼,魔族・戦士
ルーク,シャドウ,影の王子,魔族・王族
ノワール,キャット,黒猫の魔女,魔族・魔術師
ダリア,ナイトメア,悪夢の,魔族・術士
グロウ,ワーム,腐竜,竜・亡霊
シリン,フロスト,凍てつく,亡霊
オブシド,ドラグ,黒曜竜,竜
""",
        variants=[("ザルク", "（蘇生）", "亡霊・魔将"),
                  ("ヴァルグ", "　（黒鎧）", "魔族・騎士")],
        units="""
深淵の小鬼,魔族
骸骨兵,亡霊・兵士
骸骨弓兵,亡霊・弓兵
さまよう亡者,亡霊
鬼火,亡霊
夜の蝙蝠,獣・魔獣
黒犬,獣・魔獣
瘴気の沼蛇,獣・魔獣
地獄の門衛,魔族・兵士
呪われた鎧,魔造物
墓場の食屍鬼,魔族
影の暗殺者,魔族・密偵
堕ちた騎士,亡霊・騎士
深淵の触手,魔獣
石化の魔眼,魔獣
黒翼の魔鳥,獣・魔獣
悪夢の羊,魔獣
亡霊の花嫁,亡霊
骨竜の幼体,竜・亡霊
血吸い蛭,獣・虫
死霊術の弟子,人間・死霊術師
瘴気の精,精霊
魂喰らい,魔族
宴の道化悪魔,魔族
深淵の番犬,獣・魔獣
首なし騎士,亡霊・騎士
鎖に繋がれた巨人,巨人
黒い聖職者,人間・神官
棺の中の伯爵,魔族・貴族
門から溢れる影,魔族
""",
        items="""
魂喰いの大鎌,武器
黒曜の鎧,防具
呪いの仮面,装飾品
血の聖杯,魔導具
骨笛,魔導具
影縫いの針,武器
冥府の鍵,道具
悪夢の香炉,魔導具
骨竜の鞍,乗騎
棺桶の盾,防具
黒薔薇のブローチ,装飾品
""",
        events="""
死者の行進,魔法
深淵の呼び声,儀式
呪詛,魔法
生贄の儀,儀式
悪夢,魔法
魂の簒奪,魔法
闇の帳,魔法
裏切り,計略
骨の雨,魔法
冥府の門,儀式
血の契約,儀式
蘇生の禁術,魔法
""",
        battles="""
亡者の大侵攻,会戦
深淵の門防衛戦,防衛
墓場の乱戦,乱戦
魂の決闘,決闘
闇夜の襲撃,奇襲
""",
        fields="""
深淵の門,魔境
亡者の墓所,魔境
血の月,天候
黒い湖,地形
骨の玉座の間,魔境
瘴気の谷,地形
""",
        abilities=[
            "このキャラがダウンしたとき、ゴーストを１体場に出す。",
            "［消耗］：味方キャラ１体をゴミ箱に送り、相手のキャラ１体にダメージ２を置く。",
            "自分のゴミ箱にキャラカードが５枚以上あるなら、このキャラの力＋２。",
        ],
        flavour=[
            "『門は内からしか開かない。だから誰かが呼ぶのだ。』",
            "『死者は数を数えない。ただ、歩き続ける。』",
            "『深淵を覗く者よ、灯りを忘れるな。』",
            "『血の月の夜、墓場は少しだけ賑やかになる。』",
            "『鎖は切れるためにある、と巨人は笑った。』",
            "『黒い薔薇は、枯れても香りを失わない。』",
        ],
    ),
}

# Characters whose cost item is left empty (summoned rather than paid for).
NO_COST_CHARACTERS = {"灯火の小精", "霧の小精霊", "流れ星の子", "鬼火"}

# Per series: composition and rarity split by type (common, uncommon, rare).
TYPE_SPLIT = {
    "C": (27, 17, 14),
    "T": (3, 3, 2),
    "I": (5, 3, 3),
    "V": (6, 4, 2),
    "B": (3, 1, 1),
    "F": (2, 2, 2),
}
RARITY_RANGES = {"C": (0, 45), "U": (46, 75), "R": (76, 99)}
SERIES_SERIAL_BASE = {1: 0, 2: 100, 3: 300, 4: 400, 5: 500}
# The common that the starters of series 1, 2 and 5 leave out (their pre-constructed
# decks have it instead).
LEFT_OUT_COMMON = 2
STARTER_ONLY_S4 = (0, 15)

# Number ranges by type; series are laid out one after another.
TYPE_BASE = {"C": 0, "T": 300, "I": 400, "V": 600, "B": 800, "F": 900}
PER_SERIES = {"C": 58, "T": 8, "I": 11, "V": 12, "B": 5, "F": 6}

# Reprints in the series-4 compilation: (commons, uncommons) per old series;
# all rares of series 1..3 are reprinted.
S4_REPRINTS = {1: (15, 20), 2: (15, 20), 3: (14, 20)}

# Generic abilities.  {race}, {job}, {field}, {n} are filled in per card.
CHAR_ABILITIES = [
    "登場時、カードを１枚引く。",
    "登場時、相手の場のカード１枚を選び、消耗させる。",
    "このキャラが攻撃するとき、力＋{n}（ターン終了まで）。",
    "自分のターン終了時、このキャラを回復させる。",
    "［消耗］：味方キャラ１体を選び、早＋１（ターン終了まで）。",
    "このキャラがダウンしたとき、ゴミ箱のカード１枚を手札に戻す。",
    "味方の［{race}］キャラすべての根＋１。",
    "このキャラは待機状態で場に出る。",
    "相手のイベントカードの対象にならない。",
    "［消耗］：デッキの上から２枚を見て、好きな順番で戻す。",
    "このキャラの気力は、ほかの味方の［{race}］キャラ１体につき＋１される。",
    "バトルに勝利したとき、勝利点＋１。",
    "手札を１枚捨てる：このキャラを回復させる。",
    "このキャラにダメージが置かれたとき、相手のキャラ１体にダメージ１を置く。",
    "登場時、デッキから［{job}］のキャラカード１枚を探して手札に加え、デッキをシャッフルする。",
    "このキャラはアイテムカードを２枚まで装備できる。",
    "［{field}］が場にあるかぎり、このキャラの力早賢根感はそれぞれ＋１される。",
    "［消耗］：コイントスを行う。表なら相手は手札を１枚ランダムに捨てる。",
    "このキャラが場を離れるとき、ゴミ箱に置く代わりにデッキの一番下に置く。",
    "［消耗］：ダイスを１個振る。出目が1,2なら力＋１、3,4なら早＋１、5,6なら両方＋１（ターン終了まで）。",
    "相手のキャラが場に出るたび、このキャラの賢＋１（ターン終了まで）。",
    "［消耗］：味方キャラ１体のダメージを１つ取り除く。",
    "このキャラはバトルカードの判定で感を２倍にして数える。",
    "自分の手札が３枚以下なら、このキャラの早＋２。",
]

ITEM_ABILITIES = [
    "装備：力＋{n}。",
    "装備：根＋{n}。",
    "装備したキャラが攻撃するとき、早＋１（ターン終了まで）。",
    "［消耗］：装備したキャラを回復させる。",
    "装備したキャラは相手のイベントカードの対象にならない。",
    "装備したキャラがダウンしたとき、このカードを手札に戻す。",
    "［消耗］：カードを１枚引き、その後手札を１枚捨てる。",
    "装備：賢＋２、感＋１。",
    "装備したキャラが［{race}］なら、さらに力＋１。",
    "［消耗］：ダイスを１個振る。出目が5,6なら、相手の場のカード１枚を消耗させる。",
]
MOUNT_ABILITY = "乗騎：装備したキャラの早＋２。待機状態で場に出たキャラも、このカードを装備すればすぐに攻撃できる。"

EVENT_ABILITIES = [
    "味方キャラ１体の力＋{n}（ターン終了まで）。",
    "相手の場のカード１枚を選び、消耗させる。",
    "カードを２枚引く。",
    "ゴミ箱からキャラカード１枚を手札に戻す。",
    "味方キャラすべてを回復させる。",
    "相手のキャラ１体にダメージ{n}を置く。",
    "デッキの上から３枚を見て、１枚を手札に加え、残りをゴミ箱に送る。",
    "このターン、味方の［{race}］キャラすべての早＋１。",
    "相手のイベントカード１枚を打ち消す。",
    "ダイスを１個振る。出目が1,2,3なら相手のキャラ１体を、4,5,6なら相手のキャラ２体を消耗させる。",
    "場のアイテムカード１枚を選び、持ち主の手札に戻す。",
    "テンポラリのカード１枚を手札に加える。",
]
EVENT_ONCE = "このカードは１ゲームに１枚しか使えない。"

FIELD_ABILITIES = [
    "場にあるかぎり、すべての［{race}］キャラの{stat}＋１。",
    "場にあるかぎり、イベントカードのコストは１多くなる。",
    "自分のターン開始時、ダイスを１個振る。出目が6なら、カードを１枚引く。",
    "このカードが場にあるとき、バトルカードの判定に使う能力を{stat}に変えてもよい。",
    "場にあるかぎり、双方のプレイヤーは手札の上限が１枚増える。",
    "ほかのフィールドカードが場に出たとき、このカードをゴミ箱に送る。",
    "場にあるかぎり、ダウンしたキャラは持ち主のデッキの一番下に置かれる。",
]

BATTLE_RESULT = [
    "勝者は勝利点＋{v}。敗者の参加キャラはすべて消耗する。",
    "勝者は勝利点＋{v}。敗者の参加キャラ１体にダメージ１を置く。",
    "勝者は勝利点＋{v}し、カードを１枚引く。",
]
BATTLE_TIE = "同点なら、ダイスを１個振る。出目が1,2,3なら攻める側、4,5,6なら守る側の勝利とする。"

JOB_STAT = {
    "騎士": 0, "戦士": 0, "兵士": 3, "傭兵": 0, "剣士": 0, "魔将": 0,
    "斥候": 1, "密偵": 1, "弓兵": 1, "弓手": 1, "狩人": 1, "盗賊": 1,
    "魔術師": 2, "学者": 2, "賢者": 2, "術士": 2, "軍師": 2, "占星術師": 2,
    "錬金術師": 2, "技師": 2, "死霊術師": 2,
    "樹人": 3, "職人": 3, "森番": 3, "灯台守": 3, "族長": 3,
    "神官": 4, "巫女": 4, "歌い手": 4, "踊り子": 4, "癒し手": 4, "薬師": 4,
}


# ---------------------------------------------------------------------------
# Card building
# ---------------------------------------------------------------------------

class Card:
    def __init__(self, number, letter, serial, name, **kw):
        self.number = number
        self.letter = letter
        self.serial = serial          # int, or None for "letter only"
        self.name = name              # the whole name item
        self.spirit = kw.get("spirit", "")
        self.cost = kw.get("cost", "")
        self.typeline = kw.get("typeline", "")
        self.statnames = kw.get("statnames", "")
        self.statvalues = kw.get("statvalues", "")
        self.rules = kw.get("rules", "")
        self.editions = kw.get("editions", "")
        self.series = kw.get("series", 0)
        self.rarity = kw.get("rarity", "")
        self.index = kw.get("index", -1)
        self.job = kw.get("job", "")

    @property
    def short_name(self):
        return self.name.split("/", 1)[0]

    @property
    def number_item(self):
        s = "%d%s" % (self.number, self.letter)
        if self.serial is not None:
            s += str(self.serial)
        return s

    def items(self):
        """The card's items in card.txt order."""
        head = [self.number_item, self.name]
        if self.letter in "CT":
            body = [self.spirit, self.cost, self.typeline, self.statvalues, self.rules]
        elif self.letter in "IF":
            body = [self.cost, self.typeline, self.statnames, self.statvalues, self.rules]
        elif self.letter == "V":
            body = [self.cost + self.typeline, self.rules]
        elif self.letter == "B":
            body = [self.typeline, self.statnames, self.statvalues, self.rules]
        else:
            raise ValueError(self.letter)
        return head + body + [self.editions]


def parse_table(text, width):
    rows = []
    for line in text.strip().splitlines():
        parts = line.split(",")
        assert len(parts) == width, line
        rows.append(parts)
    return rows


def fill(template, rng, race, job, field, stat=None):
    return template.format(
        race=race, job=job, field=field, n=fw(rng.randint(1, 3)),
        stat=stat or rng.choice(STAT_NAMES_CHAR))


def job_of(typeline):
    parts = typeline.split("・")
    return parts[-1]


def race_of(typeline):
    return typeline.split("・")[0]


def char_stats(rng, cost, rarity, job):
    total = 5 + 3 * cost + {"C": 0, "U": 1, "R": 3}[rarity] + rng.randint(-1, 1)
    total = max(3, min(38, total))
    weights = [2, 2, 2, 2, 2]
    if job in JOB_STAT:
        weights[JOB_STAT[job]] = 6
    vals = [0] * 5
    for _ in range(total):
        choices = [i for i in range(5) if vals[i] < 9]
        if not choices:
            break
        w = [weights[i] for i in choices]
        vals[rng.choices(choices, w)[0]] += 1
    return "".join(FW_DIGITS[v] for v in vals)


def join_rules(parts):
    return CRLF.join(p for p in parts if p)


def rules_for_character(rng, meta, rarity, race, job):
    field = meta["fields_ref"]
    pool = CHAR_ABILITIES + meta["abilities"] * 2
    parts = []
    if rarity == "C":
        if rng.random() < 0.45:
            parts.append(rng.choice(meta["flavour"]))
        else:
            parts.append(fill(rng.choice(pool), rng, race, job, field))
    elif rarity == "U":
        parts.append(fill(rng.choice(pool), rng, race, job, field))
        if rng.random() < 0.5:
            parts.append(rng.choice(meta["flavour"]))
    else:
        a = rng.sample(pool, 2)
        parts.extend(fill(t, rng, race, job, field) for t in a)
        if rng.random() < 0.6:
            parts.append(rng.choice(meta["flavour"]))
    # Keep each text free of accidental repeats.
    out = []
    for p in parts:
        if p not in out:
            out.append(p)
    return join_rules(out)


# The field, the hand and the log print a card's short name in two halves of five characters
# at most; a longer name keeps its whole form for the card help only.
SHORT_NAME_LIMIT = 10


def with_short_name(full, shorter):
    """The name item: the full name when it is short enough, else "short/full" with the
    first of the shorter forms that fits."""
    if len(full) <= SHORT_NAME_LIMIT:
        return full
    short = next(n for n in shorter if len(n) <= SHORT_NAME_LIMIT)
    return short + "/" + full


def build_series_cards(series, meta, rng):
    """Return the 100 cards of one series (card numbers and serials set)."""
    cards = {k: [] for k in "CTIVBF"}
    # -- characters: named, variants, units
    named = parse_table(meta["named"], 4)
    variant_bases = {b for b, _, _ in meta["variants"]}
    chars = []
    for i, (given, family, title, typeline) in enumerate(named):
        pattern = "A" if given in variant_bases else "ABCD"[i % 4]
        if pattern == "A":
            name = given
        elif pattern == "B":
            name = with_short_name(title + given, [given])
        elif pattern == "C":
            name = with_short_name(title + given + "・" + family, [given + "・" + family, given])
        else:
            name = given + "/" + title + given + "・" + family
        chars.append(("named", i, name, typeline))
    for base, suffix, typeline in meta["variants"]:
        chars.append(("variant", 0, base + suffix, typeline))
    for name, typeline in parse_table(meta["units"], 2):
        chars.append(("unit", 0, name, typeline))
    assert len(chars) == PER_SERIES["C"], (series, len(chars))

    # Rarity of characters: variants and the first twelve named persons are
    # rare, the other named persons and three units uncommon, the rest common.
    char_rarity = []
    units_seen = 0
    for kind, i, name, typeline in chars:
        if kind == "variant" or (kind == "named" and i < 12):
            char_rarity.append("R")
        elif kind == "named":
            char_rarity.append("U")
        else:
            units_seen += 1
            char_rarity.append("U" if units_seen <= 3 else "C")
    assert [char_rarity.count(r) for r in "CUR"] == list(TYPE_SPLIT["C"])

    base_no = TYPE_BASE["C"] + (series - 1) * PER_SERIES["C"]
    for k, ((kind, i, name, typeline), rarity) in enumerate(zip(chars, char_rarity)):
        if name in NO_COST_CHARACTERS:
            costn, cost = 0, ""
        else:
            lo, hi = {"C": (0, 3), "U": (1, 4), "R": (2, 6)}[rarity]
            costn = rng.randint(lo, hi)
            cost = fw(costn)
        spirit = max(1, min(9, costn + rng.randint(0, 2) + (1 if rarity == "R" else 0)))
        job = job_of(typeline)
        race = race_of(typeline)
        card = Card(base_no + k, "C", None, name,
                    spirit=str(spirit), cost=cost, typeline=typeline,
                    statvalues=char_stats(rng, costn, rarity, job),
                    rules=rules_for_character(rng, meta, rarity, race, job),
                    series=series, rarity=rarity, job=job)
        cards["C"].append(card)

    # -- tags: pairs of named persons
    named_cards = [c for c, (kind, _, _, _) in zip(cards["C"], chars) if kind == "named"]
    givens = [row[0] for row in named]
    families = [row[1] for row in named]
    pairs = [(0, 1), (2, 3), (4, 6), (5, 8), (7, 9), (10, 11), (12, 13), (14, 15)]
    tag_rarity = ["R", "R", "U", "U", "U", "C", "C", "C"]
    base_no = TYPE_BASE["T"] + (series - 1) * PER_SERIES["T"]
    for k, ((a, b), rarity) in enumerate(zip(pairs, tag_rarity)):
        pair = givens[a] + "＆" + givens[b]
        if k % 3 == 1:
            name = pair + "/" + givens[a] + "・" + families[a] + "と" + givens[b] + "・" + families[b]
        else:
            name = pair
        costn = rng.randint(3, 6)
        spirit = 12 if (series == 1 and k == 0) else rng.randint(6, 11)
        race = race_of(named[a][3])
        stats = "".join(FW_DIGITS[min(9, int(FW_DIGITS.index(x)) + int(FW_DIGITS.index(y)) // 2)]
                        for x, y in zip(named_cards[a].statvalues, named_cards[b].statvalues))
        ability = fill(rng.choice(CHAR_ABILITIES + meta["abilities"]), rng, race,
                       job_of(named[a][3]), meta["fields_ref"])
        rules = join_rules([
            "タッグ：［%s］と［%s］が味方の場にいるとき、その２体を消耗させてこのカードを場に出せる。"
            % (named_cards[a].short_name, named_cards[b].short_name),
            ability,
        ])
        cards["T"].append(Card(base_no + k, "T", None, name,
                               spirit=str(spirit), cost=fw(costn),
                               typeline="タッグ・" + race, statvalues=stats,
                               rules=rules, series=series, rarity=rarity))

    # -- items
    rar = ["C"] * 5 + ["U"] * 3 + ["R"] * 3
    rng.shuffle(rar)
    base_no = TYPE_BASE["I"] + (series - 1) * PER_SERIES["I"]
    for k, ((name, typeline), rarity) in enumerate(zip(parse_table(meta["items"], 2), rar)):
        atk = rng.randint(1 if typeline == "武器" else 0, 3) + (1 if rarity == "R" else 0)
        dfn = rng.randint(1 if typeline == "防具" else 0, 3)
        dur = rng.randint(1, 5)
        if typeline == "乗騎":
            parts = [MOUNT_ABILITY]
        else:
            parts = [fill(rng.choice(ITEM_ABILITIES), rng, meta["race"], "", meta["fields_ref"])]
        if rarity != "C":
            extra = fill(rng.choice(ITEM_ABILITIES), rng, meta["race"], "", meta["fields_ref"])
            if extra not in parts:
                parts.append(extra)
        if rarity == "R":
            parts.append(rng.choice(meta["flavour"]))
        cards["I"].append(Card(base_no + k, "I", None, name,
                               cost=fw(rng.randint(0, 3)), typeline=typeline,
                               statnames="攻防耐", statvalues=fw(atk) + fw(dfn) + fw(dur),
                               rules=join_rules(parts), series=series, rarity=rarity))

    # -- events
    rar = ["C"] * 6 + ["U"] * 4 + ["R"] * 2
    rng.shuffle(rar)
    base_no = TYPE_BASE["V"] + (series - 1) * PER_SERIES["V"]
    for k, ((name, typeline), rarity) in enumerate(zip(parse_table(meta["events"], 2), rar)):
        costn = rng.randint(0, 4) + (1 if rarity == "R" else 0)
        parts = [fill(rng.choice(EVENT_ABILITIES), rng, meta["race"], "", meta["fields_ref"])]
        if rarity == "R":
            parts.append(EVENT_ONCE)
            parts.append(rng.choice(meta["flavour"]))
        elif rarity == "U" and rng.random() < 0.5:
            parts.append(rng.choice(meta["flavour"]))
        # A couple of events carry no type line at all (cost only).
        if k == 11 and series in (2, 5):
            typeline = ""
        cards["V"].append(Card(base_no + k, "V", None, name,
                               cost=fw(costn), typeline=typeline,
                               rules=join_rules(parts), series=series, rarity=rarity))

    # -- battles
    rar = ["C", "C", "C", "U", "R"]
    rng.shuffle(rar)
    base_no = TYPE_BASE["B"] + (series - 1) * PER_SERIES["B"]
    for k, ((name, typeline), rarity) in enumerate(zip(parse_table(meta["battles"], 2), rar)):
        people = 1 if typeline in ("決闘", "試合") else rng.randint(2, 3)
        victory = 2 if rarity == "R" else 1
        stat = rng.choice(STAT_NAMES_CHAR)
        parts = [
            "参加人数：双方%s人まで。参加キャラの%sの合計を比べ、高いほうが勝利する。" % (fw(people), stat),
            rng.choice(BATTLE_RESULT).format(v=fw(victory)),
        ]
        if rarity != "C" or rng.random() < 0.3:
            parts.append(BATTLE_TIE)
        cards["B"].append(Card(base_no + k, "B", None, name,
                               typeline=typeline, statnames="人勝判",
                               statvalues=fw(people) + fw(victory) + stat,
                               rules=join_rules(parts), series=series, rarity=rarity))

    # -- fields
    rar = ["C", "C", "U", "U", "R", "R"]
    rng.shuffle(rar)
    base_no = TYPE_BASE["F"] + (series - 1) * PER_SERIES["F"]
    for k, ((name, typeline), rarity) in enumerate(zip(parse_table(meta["fields"], 2), rar)):
        vals = [rng.randint(0, 2) for _ in range(5)]
        vals[series - 1] = 3
        parts = [fill(rng.choice(FIELD_ABILITIES), rng, meta["race"], "", meta["fields_ref"])]
        if rarity == "R":
            extra = fill(rng.choice(FIELD_ABILITIES), rng, meta["race"], "", meta["fields_ref"])
            if extra not in parts:
                parts.append(extra)
        if rarity != "C":
            parts.append(rng.choice(meta["flavour"]))
        cards["F"].append(Card(base_no + k, "F", None, name,
                               cost=fw(rng.randint(1, 3)), typeline=typeline,
                               statnames="炎水風土光", statvalues="".join(fw(v) for v in vals),
                               rules=join_rules(parts), series=series, rarity=rarity))

    # -- serials: shuffle each rarity over the types, then number it
    all_cards = [c for k in "CTIVBF" for c in cards[k]]
    assert len(all_cards) == 100
    for rarity in "CUR":
        group = [c for c in all_cards if c.rarity == rarity]
        lo, hi = RARITY_RANGES[rarity]
        assert len(group) == hi - lo + 1, (series, rarity, len(group))
        rng.shuffle(group)
        for j, c in enumerate(group):
            c.index = lo + j
            c.serial = SERIES_SERIAL_BASE[series] + c.index
    return all_cards


def special_cards():
    """Cards outside the five series: specials, book cards, promotions."""
    ghost_note = "この能力で出したゴーストは、ターン終了時にゴミ箱に送られる。"
    out = [
        Card(290, "C", 601, "アリエル/星灯の勇者アリエル・ランセル", spirit="7", cost="５",
             typeline="人間・勇者", statvalues="７６５６７",
             rules=join_rules(["登場時、デッキからアイテムカード１枚を探して手札に加え、デッキをシャッフルする。",
                               "このキャラはどのフィールドカードの効果も受けない。",
                               "『灯と星が重なる夜、旅は始まった。』"]),
             editions="04", rarity="S"),
        Card(291, "C", 602, "ルーシェ/霧砂の旅人ルーシェ", spirit="4", cost="３",
             typeline="妖精・旅人", statvalues="３７５４５",
             rules="［消耗］：フィールドカード１枚を選び、持ち主の手札に戻す。",
             editions="04", rarity="S"),
        Card(292, "C", 603, "深淵より帰りし者", spirit="6", cost="４",
             typeline="亡霊・英雄", statvalues="６４３８４",
             rules=join_rules(["このキャラがダウンしたとき、ゴーストを２体場に出す。", ghost_note]),
             editions="04", rarity="S"),
        Card(293, "C", 604, "七色の翼竜", spirit="8", cost="６",
             typeline="竜", statvalues="８７４６５",
             rules="このキャラは、相手のキャラ１体につき力＋１される。",
             editions="04", rarity="S"),
        Card(294, "C", 200, "物語の語り部", spirit="2", cost="１",
             typeline="人間・語り部", statvalues="１２４２５",
             rules="登場時、ゴミ箱のイベントカード１枚をデッキの一番上に置く。",
             editions="B", rarity="B"),
        Card(295, "C", 201, "絵本の騎士", spirit="3", cost="２",
             typeline="魔造物・騎士", statvalues="５２１４２",
             rules="『ページをめくるたび、騎士は少しだけ強くなる。』",
             editions="B", rarity="B"),
        Card(296, "C", 202, "挿絵の妖精/挿絵の妖精ペルシェ", spirit="2", cost="１",
             typeline="妖精・子供", statvalues="１５３１４",
             rules="［消耗］：カードを１枚引く。その後、手札を１枚デッキの一番下に置く。",
             editions="1B", rarity="B"),
        Card(297, "C", None, "大会の覇者", spirit="5", cost="４",
             typeline="人間・英雄", statvalues="６５４５４",
             rules="バトルに勝利したとき、勝利点＋１し、カードを１枚引く。",
             editions="F", rarity="P"),
        Card(298, "C", None, "マロン/灯火祭りの案内人マロン", spirit="1", cost="",
             typeline="人間・町娘", statvalues="１２２２６",
             rules=join_rules(["登場時、双方のプレイヤーはカードを１枚引く。",
                               "『ようこそ、灯火祭りへ！迷子になったら、灯台を目指してね。』"]),
             editions="0F", rarity="P"),
        Card(340, "T", 605, "アリエル＆ルーシェ/勇者の一行", spirit="12", cost="６",
             typeline="タッグ・人間", statvalues="７８６６７",
             rules=join_rules(["タッグ：［アリエル］と［ルーシェ］が味方の場にいるとき、その２体を消耗させてこのカードを場に出せる。",
                               "登場時、味方キャラすべてを回復させる。"]),
             editions="04", rarity="S"),
        Card(455, "I", 606, "星灯の聖剣", cost="３", typeline="武器",
             statnames="攻防耐", statvalues="５２５",
             rules=join_rules(["装備：力＋３、感＋１。",
                               "装備したキャラが［勇者］なら、このカードは消耗しない。"]),
             editions="04", rarity="S"),
        Card(456, "I", 203, "旅の日記帳", cost="０", typeline="道具",
             statnames="攻防耐", statvalues="００３",
             rules="［消耗］：ゴミ箱のカード１枚をデッキの一番下に置く。",
             editions="B", rarity="B"),
        Card(660, "V", 607, "大陸の夜明け", cost="５", typeline="奇跡",
             rules=join_rules(["味方キャラすべてを回復させ、カードを２枚引く。", EVENT_ONCE]),
             editions="04", rarity="S"),
        Card(661, "V", 608, "運命の交差", cost="２", typeline="占術",
             rules="双方のプレイヤーは手札をすべてデッキに戻してシャッフルし、同じ枚数を引き直す。",
             editions="04", rarity="S"),
        Card(662, "V", 205, "あとがき", cost="０", typeline="",
             rules="ゴミ箱のカードを好きなだけ選び、デッキに戻してシャッフルする。",
             editions="B", rarity="B"),
        Card(825, "B", 609, "最終決戦", typeline="決戦", statnames="人勝判",
             statvalues="５３感",
             rules=join_rules(["参加人数：双方５人まで。参加キャラの力早賢根感すべての合計を比べ、高いほうが勝利する。",
                               "勝者は勝利点＋３。このカードは１ゲームに１枚しか使えない。"]),
             editions="04", rarity="S"),
        Card(930, "F", None, "灯火祭りの広場", cost="１", typeline="都市",
             statnames="炎水風土光", statvalues="２１１１２",
             rules="場にあるかぎり、双方のプレイヤーは自分のターン開始時にコイントスを行い、表ならカードを１枚引く。",
             editions="F", rarity="P"),
    ]
    return out


def assign_editions(series_cards):
    by_series = {s: [c for c in series_cards if c.series == s] for s in range(1, 6)}
    for s, cards in by_series.items():
        for c in cards:
            c.editions = str(s)
    # Series-4 compilation reprints.
    for s, (ncommon, nuncommon) in S4_REPRINTS.items():
        for c in by_series[s]:
            if (c.rarity == "C" and c.index < ncommon) or \
               (c.rarity == "U" and c.index < RARITY_RANGES["U"][0] + nuncommon) or \
               c.rarity == "R":
                c.editions += "4"
    # A few more editions.
    extra = {"B": [(2, 99), (3, 98), (5, 97)],
             "F": [(1, 76), (4, 80), (5, 77)],
             "0": [(5, 90), (5, 91)]}
    for code, picks in extra.items():
        for s, idx in picks:
            c = next(c for c in by_series[s] if c.index == idx)
            c.editions += code
    order = "012345BF"
    for c in series_cards:
        c.editions = "".join(sorted(set(c.editions), key=order.index))


def build_cards():
    rng = random.Random(SEED)
    series_cards = []
    for s in range(1, 6):
        series_cards.extend(build_series_cards(s, SERIES[s], rng))
    assign_editions(series_cards)
    cards = series_cards + special_cards()
    cards.sort(key=lambda c: c.number)
    return cards


# ---------------------------------------------------------------------------
# card.txt writing and checking
# ---------------------------------------------------------------------------

def format_item(text, rules=False):
    if '"' in text:
        raise ValueError("double quote inside an item: %r" % text)
    needs_quotes = ("," in text or "\r" in text or "\n" in text
                    or text[:1] in (" ", "\t"))
    if rules and "、" in text:
        needs_quotes = True
    if needs_quotes:
        return '"' + text + '"'
    return text


def card_txt_text(cards):
    lines = [format_item(CARD_TEXT_VERSION)]
    for c in cards:
        items = c.items()
        rules_pos = len(items) - 2
        for i, it in enumerate(items):
            lines.append(format_item(it, rules=(i == rules_pos)))
    return CRLF.join(lines) + CRLF


def read_items(text):
    """Split text into items the way the program's loader reads them."""
    items = []
    i, n = 0, len(text)
    while i < n:
        while i < n and text[i] in " \t":
            i += 1
        if i >= n:
            break
        if text[i] == '"':
            j = text.find('"', i + 1)
            if j < 0:
                j = n
            item = text[i + 1:j]
            i = j + 1
            while i < n and text[i] not in ",\r\n":
                i += 1
        else:
            j = i
            while j < n and text[j] not in ",\r\n":
                j += 1
            item = text[i:j]
            i = j
        if i < n:
            if text[i] == ",":
                i += 1
            elif text[i] == "\r":
                i += 1
                if i < n and text[i] == "\n":
                    i += 1
            else:
                i += 1
        items.append(item)
    return items


def leading_number(s):
    digits = ""
    for ch in s:
        if ch.isdigit() and ch < "\x80":
            digits += ch
        else:
            break
    return int(digits) if digits else 0


def parse_card_txt(data):
    """Parse card.txt bytes into (version, {number: record}) like the loader."""
    items = read_items(data.decode("cp932"))
    pos = 0
    version = items[pos]
    pos += 1
    table = {}
    while pos < len(items):
        while pos < len(items) and items[pos] == "":
            pos += 1
        if pos >= len(items):
            break
        num_item = items[pos]
        pos += 1
        number = leading_number(num_item)
        letter = next((L for L in "CTIVBF" if L in num_item), None)
        if letter is None:
            raise ValueError("number item without a type letter: %r" % num_item)
        if number in table or not 0 <= number <= 4998:
            raise ValueError("bad or repeated card number %d" % number)
        after = num_item[num_item.index(letter) + 1:]
        serial = leading_number(after) if after else -1
        rec = dict(number=number, letter=letter, serial=serial)
        rec["name"] = items[pos]
        pos += 1
        if letter in "CT":
            keys = ["spirit", "cost", "typeline", "statvalues", "rules"]
        elif letter in "IF":
            keys = ["cost", "typeline", "statnames", "statvalues", "rules"]
        elif letter == "V":
            keys = ["costtype", "rules"]
        else:
            keys = ["typeline", "statnames", "statvalues", "rules"]
        for k in keys + ["editions"]:
            if pos >= len(items):
                raise ValueError("file ends inside card %d" % number)
            rec[k] = items[pos]
            pos += 1
        table[number] = rec
    return version, table


def check_card_txt(path, cards):
    with open(path, "rb") as f:
        data = f.read()
    assert b"\n" not in data.replace(b"\r\n", b""), "bare LF in card.txt"
    assert b"\r" not in data.replace(b"\r\n", b""), "bare CR in card.txt"
    version, table = parse_card_txt(data)
    assert version == CARD_TEXT_VERSION
    assert len(table) == len(cards), (len(table), len(cards))
    serials = {}
    for c in cards:
        rec = table[c.number]
        assert rec["letter"] == c.letter
        assert rec["serial"] == (c.serial if c.serial is not None else -1)
        assert rec["name"] == c.name
        if c.letter == "V":
            assert rec["costtype"] == c.cost + c.typeline
            assert len(c.cost) == 1
        else:
            for k in ("spirit", "cost", "typeline", "statnames", "statvalues"):
                if k in rec:
                    assert rec[k] == getattr(c, k), (c.number, k)
        assert rec["rules"] == c.rules, c.number
        assert rec["editions"] == c.editions
        assert c.editions and all(ch in "012345BF" for ch in c.editions)
        assert 1 <= len(c.short_name) <= SHORT_NAME_LIMIT, (c.number, c.short_name)
        if c.letter in "CT":
            assert len(c.statvalues) == 5 and all(ch in FW_DIGITS for ch in c.statvalues)
            assert c.spirit.isdigit() and c.spirit.isascii()
        if c.serial is not None:
            assert c.serial not in serials, "serial %d used twice" % c.serial
            serials[c.serial] = c.number
    ranges = {"C": (0, 299), "T": (300, 399), "I": (400, 599),
              "V": (600, 799), "B": (800, 899), "F": (900, 999)}
    for c in cards:
        lo, hi = ranges[c.letter]
        assert lo <= c.number <= hi, (c.number, c.letter)
    return table


# ---------------------------------------------------------------------------
# Small text files
# ---------------------------------------------------------------------------

COMMENTS = [
    "よろしくお願いします",
    "ちょっと考えます。少々お待ちください",
    "\"了解,続けてください\"",
    "今のは通します",
    "ナイスプレイ！",
    "手札がきびしいので、引き直してもいいですか？",
    "ありがとうございました。またお願いします",
]

APPS = [
    ("操作マニュアル（readme.txt）", "readme.txt", ""),
    ("ログフォルダを開く", "log", ""),
]

README = """\
オルヴェインＷ３２　操作マニュアル（デモ版）
==========================================

■ このプログラムについて
オルヴェインＷ３２は、二人のプレイヤーがネットワーク越しにカードゲームを
遊ぶための卓です。ルールの判定はしません。カードを引く、場に出す、
消耗させる、ゴミ箱に送るといった操作と、その記録（ログ）とチャットを
相手と共有します。ルールはプレイヤー同士で確認しながら進めてください。

このフォルダには、動作確認用の架空のカードデータ（card.txt）、
カード画像と、すぐに遊べるデッキファイル（knights.dec、forest.dec、
desert.dec、sealed.sdc）が入っています。

■ ゲームを始める
1. ファイルメニューの「ニューゲーム」を選び、デッキファイル（.dec）か
   シールド戦用デッキファイル（.sdc）を開きます。
2. デッキはファイルに書かれた順番のまま読み込まれます。
   デッキメニューの「デッキをシャッフルする」（Ctrl+S）で
   シャッフルしてから始めてください。
3. テンポラリメニューの「テンポラリにデッキファイルを読みこむ」で、
   デッキファイルの中身をテンポラリ（一時置き場）に読み込むこともできます。

■ 画面
・上の帯：左から順に、デッキ、全回復のアイコン、自分と相手の枚数表示、
  勝利点＋１、勝利点－１、ゴミ箱のアイコン、中ほどにテンポラリ、右側に
  消耗、回復、ダメージ＋１、ダメージ－１、能力使用、能力使用取り消し、
  カードヘルプのアイコンが並びます。アイコンにマウスを乗せると説明が出ます。
・左：手札のリスト。８枚以上になると赤い字になります。
・右：フィールド（場）。赤い枠は相手の画面に見えている範囲です。
・下：ログとチャットの入力欄。ホストのときは右下に接続中の相手の一覧が出ます。
・手札とフィールドの境目、フィールドとログの境目のすき間をドラッグすると、
  広さを変えられます。

■ カードを引く・動かす
・デッキのアイコンをダブルクリックすると１枚引きます（Ctrl+D）。
・デッキのアイコンから手札やフィールドへドラッグすると、一番上のカードを
  動かせます。Shift を押しながらドラッグを始めると一番下のカードです。
・デッキやテンポラリのアイコンを右クリックすると、それぞれのメニューが出ます。
・デッキメニューから、複数枚を引く、上から捨てる、上の数枚を見て
  並べ替える（相手に並べ替えてもらうこともできます）、といった操作ができます。
・ゴミ箱のアイコンをダブルクリックすると、ゴミ箱の中身を見られます。
・手札のカードは、テンポラリやゴミ箱のアイコンにドラッグして送れます。

■ フィールド
・手札（やデッキ、テンポラリ、ゴミ箱の一覧）からフィールドへカードを
  ドラッグすると場に出ます。カードの左上がマウスの位置に来ます。
  Ctrl を押しながら離すと裏向き、Shift を押しながら離すと消耗した状態で
  出ます。タッグは消耗した状態で出ます。
・自分のカードはドラッグで動かせます。デッキ、手札、テンポラリ、ゴミ箱の
  アイコンへドラッグすると、そこへ戻せます。
・自分のカードをダブルクリックすると消耗／待機を切り替えます。
  裏向きのカードは表になります。バトルカードは使用済／待機を切り替えます。
・カードを右クリックすると選択され、フィールドメニューが出ます。
  ダメージは上の帯のダメージ＋１／－１アイコン、消耗と回復もアイコンで
  切り替えます。メニューには、気力２倍、裏返し、能力使用、コメント、
  ゴミ箱やデッキに戻す、コントロール権を相手に渡す、などがあります。
・Ctrl を押しながら右クリックするとカードヘルプ、Shift を押しながら
  右クリックすると発言メニューが出ます。
・コイントス、ダイスロール（Ctrl+R）もフィールドメニューにあります。
・F12 でフィールドを画像ファイルに保存します。

■ デッキを作る
ファイルメニューの「デッキエディタ」で、カードの一覧からデッキと
サイドボードを組めます。
・左の一覧は、カードの種類、バージョン、検索する文字で絞り込めます。
・一覧のカードをダブルクリックするとデッキに、Ctrl を押しながら
  ダブルクリックするとサイドボードに１枚加わります。右のリストへ
  ドラッグしても加わります。デッキやサイドボードのリストを
  ダブルクリックすると１枚減ります。
・上のアイコンは左から、開く、保存、テキストファイルに書き出す、
  デッキシート印刷、カードヘルプです。保存したデッキファイルは
  「ニューゲーム」でそのまま使えます。古い形式のデッキファイルも
  開いて保存し直すと使えるようになります。
・ゲームの合間には、ファイルメニューの「サイドボーディング」で、読み込んだ
  デッキファイルのデッキとサイドボードのカードを入れ替えられます。
  ＯＫを押すと、入れ替えたデッキで次のゲームが始まります（手札、ゴミ箱、
  自分の場のカードは空になり、デッキはシャッフルされていません）。

■ シールド戦
シールド戦用デッキエディタは、ovw32 を --sealed-editor を付けて起動すると
開きます（ファイルメニューには出ません）。
・左の一覧から商品（スターター、ブースター、本、構築済みセット）を選んで
  購入ボタンを押すと、中のカードが真ん中のリスト（プール）に入ります。
  所要金額と作成開始の日時が下に出ます。
・プールのカードをダブルクリックするとデッキに１枚移ります。デッキの
  カードをダブルクリックするとプールに戻ります。ドラッグでも移せます。
・上のアイコンは左から、開く、保存、テキストファイルに書き出す、
  デッキリスト印字、カードヘルプです。保存したシールド戦デッキファイル
  （*.sdc）は「ニューゲーム」でそのまま使えます。

■ 接続する
ファイルメニューの「接続」で接続ダイアログを開き、次のどれかを選びます。
・ホストとして接続待ち …… 相手からの接続を待ちます。ホストのパソコンでは
  ポート番号とその次の番号（観戦用）に接続できるようにしておいてください。
・クライアントとして接続 …… ホストのＩＰアドレス（またはホストの画面に
  出ている『暗号化』の文字列）を入力して参加します。
・観戦モードで接続 …… 対戦には加わらず、試合を見ることができます。
ポート番号はホストとそろえてください（最初は 4747）。
ニックネームはそれぞれ自分の名前を入れてください。ログでだれの操作かが
わかるように、相手とは別の名前にします。
『クライアント同士で対戦させる』を選んでホストになると、ホストは中継と
観戦だけを行い、接続してきた最初の二人が対戦します。
接続中の操作は自動的に相手にも伝わります。終わるときは「切断」を選びます。
回線が切れたクライアントは、自動的につなぎ直します。

■ チャット
・画面下の入力欄に文字を入力して Enter キーで発言します。
  上下の矢印キーで、最近の発言を呼び出せます。
・よく使う発言は発言メニューから選べます（Ctrl+A「アタック」など）。
・comment.ini に一行ずつ書いた文は、自分用の発言として発言メニューに
  並びます。入力欄で F2 を押すとその一覧、Ctrl+1～9 でその１～９番目を
  発言します。F3 を押すと場のカードの名前の一覧が出ます。
・発言と操作の記録は log フォルダに日付ごとに保存されます。

■ ファイル
card.txt …… カードデータ
ovtcg.ini、ovw32.ini …… 設定（最初の起動で作られます）
comment.ini …… 自分用の発言
AppTbl.ini …… ファイルメニューの「連携ファイルの起動」に並べる文書やフォルダ
*.dec、*.sdc …… デッキファイル
field.png …… フィールドの背景画像
log …… ログファイルのフォルダ
"""


def write_cp932(path, lines):
    with open(path, "wb") as f:
        f.write((CRLF.join(lines) + CRLF).encode("cp932"))


# ---------------------------------------------------------------------------
# Pictures: a tiny RGB canvas and PNG writer
# ---------------------------------------------------------------------------

def write_png(path, width, height, pixels):
    raw = bytearray()
    stride = width * 3
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * stride:(y + 1) * stride])

    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body
                + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


class Canvas:
    def __init__(self, w, h, colour=(255, 255, 255)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(colour) * (w * h))

    def get(self, x, y):
        o = (y * self.w + x) * 3
        return tuple(self.px[o:o + 3])

    def put(self, x, y, c, a=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        o = (y * self.w + x) * 3
        if a >= 1:
            self.px[o:o + 3] = bytes(c)
        else:
            for k in range(3):
                self.px[o + k] = int(round(self.px[o + k] * (1 - a) + c[k] * a))

    def vgradient(self, top, bottom, x0=0, y0=0, x1=None, y1=None):
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        for y in range(y0, y1):
            c = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
            for x in range(x0, x1):
                self.put(x, y, c)

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, c, a)

    def frame(self, inset, width, c, a=1.0):
        w, h = self.w, self.h
        self.rect(inset, inset, w - inset, inset + width, c, a)
        self.rect(inset, h - inset - width, w - inset, h - inset, c, a)
        self.rect(inset, inset + width, inset + width, h - inset - width, c, a)
        self.rect(w - inset - width, inset + width, w - inset, h - inset - width, c, a)

    def shape(self, inside, bbox, c, a=1.0, ss=3):
        """Fill the points for which inside(x, y) holds, antialiased."""
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        offs = [(i + 0.5) / ss for i in range(ss)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for dy in offs:
                    for dx in offs:
                        if inside(x + dx, y + dy):
                            hits += 1
                if hits:
                    self.put(x, y, c, a * hits / (ss * ss))

    def circle(self, cx, cy, r, c, a=1.0):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                   (cx - r, cy - r, cx + r, cy + r), c, a)

    def ring(self, cx, cy, r0, r1, c, a=1.0):
        self.shape(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1,
                   (cx - r1, cy - r1, cx + r1, cy + r1), c, a)

    def ellipse(self, cx, cy, rx, ry, c, a=1.0):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                   (cx - rx, cy - ry, cx + rx, cy + ry), c, a)

    def polygon(self, pts, c, a=1.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(x, y):
            res = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    res = not res
                j = i
            return res
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), c, a)

    def line(self, xa, ya, xb, yb, width, c, a=1.0):
        r = width / 2.0
        dx, dy = xb - xa, yb - ya
        ll = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / ll))
            px, py = xa + t * dx, ya + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= r * r
        self.shape(inside, (min(xa, xb) - r, min(ya, yb) - r,
                            max(xa, xb) + r, max(ya, yb) + r), c, a)

    def star(self, cx, cy, r0, r1, points, c, a=1.0, turn=0.0):
        import math
        pts = []
        for i in range(points * 2):
            ang = math.pi * i / points - math.pi / 2 + turn
            r = r1 if i % 2 == 0 else r0
            pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
        self.polygon(pts, c, a)

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


# Type colours (RGB) matching the default card faces.
TYPE_COLOURS = {
    "C": (0, 255, 0), "T": (128, 201, 255), "I": (255, 255, 0),
    "E": (255, 192, 0), "B": (255, 96, 96), "F": (255, 151, 219),
}


def symbol(cv, kind, cx, cy, s, c, a=1.0):
    """Draw the type symbol of kind centred at (cx, cy), size s."""
    if kind == "C":                      # a standing figure
        cv.circle(cx, cy - s * 0.45, s * 0.22, c, a)
        cv.polygon([(cx - s * 0.38, cy + s * 0.55), (cx - s * 0.22, cy - s * 0.15),
                    (cx + s * 0.22, cy - s * 0.15), (cx + s * 0.38, cy + s * 0.55)], c, a)
    elif kind == "T":                    # two figures side by side
        for off in (-0.3, 0.3):
            x = cx + s * off
            cv.circle(x, cy - s * 0.4, s * 0.17, c, a)
            cv.polygon([(x - s * 0.28, cy + s * 0.5), (x - s * 0.16, cy - s * 0.15),
                        (x + s * 0.16, cy - s * 0.15), (x + s * 0.28, cy + s * 0.5)], c, a)
    elif kind == "I":                    # a sword
        cv.polygon([(cx, cy - s * 0.7), (cx + s * 0.09, cy - s * 0.5),
                    (cx + s * 0.09, cy + s * 0.2), (cx - s * 0.09, cy + s * 0.2),
                    (cx - s * 0.09, cy - s * 0.5)], c, a)
        cv.line(cx - s * 0.32, cy + s * 0.25, cx + s * 0.32, cy + s * 0.25, s * 0.12, c, a)
        cv.line(cx, cy + s * 0.3, cx, cy + s * 0.55, s * 0.12, c, a)
        cv.circle(cx, cy + s * 0.62, s * 0.08, c, a)
    elif kind == "E":                    # a burst
        cv.star(cx, cy, s * 0.28, s * 0.7, 8, c, a)
    elif kind == "B":                    # crossed blades
        cv.line(cx - s * 0.5, cy + s * 0.5, cx + s * 0.45, cy - s * 0.45, s * 0.13, c, a)
        cv.line(cx + s * 0.5, cy + s * 0.5, cx - s * 0.45, cy - s * 0.45, s * 0.13, c, a)
        cv.line(cx - s * 0.5, cy + s * 0.2, cx - s * 0.2, cy + s * 0.5, s * 0.1, c, a)
        cv.line(cx + s * 0.5, cy + s * 0.2, cx + s * 0.2, cy + s * 0.5, s * 0.1, c, a)
    elif kind == "F":                    # hills under a sun
        cv.circle(cx + s * 0.3, cy - s * 0.35, s * 0.2, c, a)
        cv.polygon([(cx - s * 0.7, cy + s * 0.5), (cx - s * 0.2, cy - s * 0.2),
                    (cx + s * 0.1, cy + s * 0.15), (cx + s * 0.3, cy),
                    (cx + s * 0.7, cy + s * 0.5)], c, a)


def type_picture(kind):
    base = TYPE_COLOURS[kind]
    cv = Canvas(57, 65)
    cv.vgradient(lighten(base, 0.72), lighten(base, 0.45))
    cv.frame(0, 2, darken(base, 0.45))
    cv.frame(3, 1, lighten(base, 0.2), 0.7)
    symbol(cv, kind, 28.5, 40, 20, darken(base, 0.15), 0.35)
    return cv


def card_back():
    cv = Canvas(57, 65)
    cv.vgradient((30, 40, 110), (15, 20, 60))
    gold = (214, 176, 80)
    for k in range(-70, 130, 10):        # diamond lattice
        cv.line(k, 0, k + 65, 65, 1, lighten((30, 40, 110), 0.15), 0.6)
        cv.line(k + 65, 0, k, 65, 1, lighten((30, 40, 110), 0.15), 0.6)
    cv.frame(0, 2, gold)
    cv.frame(4, 1, gold, 0.6)
    cv.circle(28.5, 32.5, 13, (20, 26, 80))
    cv.ring(28.5, 32.5, 11.5, 13.5, gold)
    cv.star(28.5, 32.5, 3.5, 10, 4, gold)
    cv.star(28.5, 32.5, 2, 6, 4, lighten(gold, 0.4), turn=0.785)
    return cv


def ghost_picture():
    cv = Canvas(57, 65)
    cv.vgradient((226, 214, 244), (184, 168, 220))
    cv.frame(0, 2, (110, 90, 150))
    body = (250, 250, 255)
    cv.circle(28.5, 34, 13, body, 0.9)
    cv.rect(16, 34, 42, 50, body, 0.9)
    for i in range(4):                   # wavy hem
        cv.circle(19 + i * 6.5, 50, 3.4, body, 0.9)
    cv.ellipse(24, 33, 2, 3, (60, 50, 90))
    cv.ellipse(33, 33, 2, 3, (60, 50, 90))
    cv.ellipse(28.5, 40, 2.5, 1.6, (120, 100, 160), 0.8)
    return cv


def series_palette(series):
    if series in SERIES:
        return SERIES[series]["colour"], SERIES[series]["colour2"]
    return (200, 200, 200), (90, 90, 90)


def card_picture(card):
    """A 57 x 65 picture of one card, pale enough for the face text."""
    kind = "E" if card.letter == "V" else card.letter
    light, dark = series_palette(card.series)
    rng = random.Random(card.number * 7919 + SEED)
    cv = Canvas(57, 65)
    cv.vgradient(lighten(light, 0.7), lighten(light, 0.35))
    # soft background motif per series
    for _ in range(6):
        cv.circle(rng.uniform(0, 57), rng.uniform(0, 65), rng.uniform(3, 9),
                  lighten(light, 0.85), 0.5)
    cv.ellipse(28.5, 60, 30, 9, lighten(dark, 0.55), 0.4)
    symbol(cv, kind, 28.5, 42, 21, darken(light, 0.35), 0.45)
    cv.frame(0, 2, darken(TYPE_COLOURS[kind], 0.4))
    cv.frame(2, 1, lighten(TYPE_COLOURS[kind], 0.3))
    return cv


def help_picture(card):
    """A 200 x 280 illustration for the card help window."""
    import math
    kind = "E" if card.letter == "V" else card.letter
    light, dark = series_palette(card.series)
    rng = random.Random(card.number * 104729 + SEED)
    W, H = 200, 280
    cv = Canvas(W, H)
    tint = rng.choice([(255, 190, 150), (150, 180, 255), (200, 150, 230), (255, 230, 170)])
    sky_top = mix(darken(dark, 0.2), darken(tint, 0.55), 0.35)
    sky_bottom = mix(lighten(light, 0.35), tint, 0.25)
    cv.vgradient(sky_top, sky_bottom, 0, 0, W, 190)
    # stars
    for _ in range(40):
        cv.circle(rng.uniform(8, W - 8), rng.uniform(8, 110), rng.uniform(0.5, 1.3),
                  (255, 255, 240), rng.uniform(0.4, 0.9))
    # sun or moon
    mx, my = rng.uniform(45, 155), rng.uniform(40, 80)
    cv.circle(mx, my, 24, lighten(light, 0.7), 0.35)
    cv.circle(mx, my, 16, lighten(light, 0.85))
    # far and near hills
    for layer, (base_y, amp, col) in enumerate(
            [(150, 18, mix(dark, sky_bottom, 0.55)), (175, 14, mix(dark, sky_bottom, 0.3))]):
        ph = rng.uniform(0, 6.28)
        pts = [(0, H)]
        for x in range(0, W + 1, 10):
            pts.append((x, base_y + amp * math.sin(x / 23.0 + ph) + rng.uniform(-3, 3)))
        pts.append((W, H))
        cv.polygon(pts, col)
    cv.vgradient(darken(dark, 0.1), darken(dark, 0.45), 0, 190, W, H)
    cv.rect(0, 188, W, 196, mix(dark, sky_bottom, 0.3))
    # subject
    sil = darken(dark, 0.6)
    glow = lighten(TYPE_COLOURS[kind], 0.5)
    cv.circle(100, 150, 62, glow, 0.18)
    if kind == "C" and race_of(card.typeline) in BEASTS:
        # a beast on all fours
        cv.ellipse(100, 170, 46, 22, sil)
        cv.circle(146, 148, 15, sil)
        cv.polygon([(150, 136), (156, 118), (160, 138)], sil)
        cv.polygon([(138, 138), (140, 120), (148, 136)], sil)
        for lx in (66, 82, 116, 132):
            cv.line(lx, 176, lx + 2, 212, 7, sil)
        cv.line(56, 164, 38, 140, 5, sil)
        cv.circle(150, 146, 2, lighten(light, 0.8))
    elif kind == "C":
        cv.circle(100, 108, 15, sil)
        cv.polygon([(72, 215), (84, 128), (116, 128), (128, 215)], sil)
        cv.polygon([(84, 132), (60, 170), (66, 174), (90, 140)], sil)
        job = card.job
        metal = lighten(light, 0.6)
        if job in CASTERS:
            cv.line(128, 100, 128, 214, 4, darken(dark, 0.3))
            cv.circle(128, 96, 7, lighten(TYPE_COLOURS["T"], 0.4))
            cv.circle(128, 96, 13, lighten(TYPE_COLOURS["T"], 0.6), 0.3)
            cv.polygon([(80, 100), (120, 100), (106, 66)], sil)
        elif job in ARCHERS:
            bow = darken(dark, 0.3)
            cv.shape(lambda x, y: x > 124 and 36 ** 2 <= (x - 96) ** 2 + (y - 150) ** 2 <= 40 ** 2,
                     (124, 110, 136, 190), bow)
            cv.line(125, 124, 125, 176, 1, metal)
        else:
            cv.line(118, 136, 146, 96, 4, metal)
        if job in ("王族", "貴族", "族長"):
            cv.polygon([(88, 96), (88, 86), (94, 92), (100, 82), (106, 92),
                        (112, 86), (112, 96)], (226, 190, 80))
        cv.polygon([(78, 128), (122, 128), (134, 150), (66, 150)], darken(dark, 0.3), 0.6)
    elif kind == "T":
        for off, h in ((-24, 0), (24, 6)):
            cv.circle(100 + off, 112 + h, 13, sil)
            cv.polygon([(100 + off - 22, 215), (100 + off - 12, 130 + h),
                        (100 + off + 12, 130 + h), (100 + off + 22, 215)], sil)
        cv.star(100, 92, 4, 10, 4, lighten(light, 0.8))
    else:
        symbol(cv, kind, 100, 150, 80, sil, 0.9)
        symbol(cv, kind, 100, 150, 80, lighten(TYPE_COLOURS[kind], 0.3), 0.25)
    # frame
    cv.frame(0, 5, darken(TYPE_COLOURS[kind], 0.45))
    cv.frame(5, 2, lighten(TYPE_COLOURS[kind], 0.35))
    cv.frame(7, 1, darken(dark, 0.3), 0.6)
    return cv


def field_picture():
    import math
    W, H = 800, 600
    cv = Canvas(W, H)
    top = (206, 214, 196)
    bottom = (180, 196, 176)
    line = (168, 182, 162)
    px = cv.px
    for y in range(H):
        base = mix(top, bottom, y / (H - 1))
        for x in range(W):
            # faint diamond lattice and a soft vignette
            d = (x + y) % 40
            e = (x - y) % 40
            t = 0.0
            if d == 0 or e == 0:
                t = 0.35
            dx = (x - W / 2) / (W / 2)
            dy = (y - H / 2) / (H / 2)
            v = min(1.0, (dx * dx + dy * dy) * 0.5) * 0.12
            c = mix(mix(base, line, t), (120, 130, 116), v)
            o = (y * W + x) * 3
            px[o] = c[0]
            px[o + 1] = c[1]
            px[o + 2] = c[2]
    # a quiet medallion in the middle
    cv.ring(W / 2, H / 2, 70, 73, line, 0.6)
    cv.ring(W / 2, H / 2, 58, 59.5, line, 0.5)
    cv.star(W / 2, H / 2, 14, 48, 8, line, 0.25)
    cv.rect(0, H // 2 - 1, W, H // 2 + 1, line, 0.5)
    return cv


BEASTS = {"獣", "魔獣", "竜", "樹人"}
CASTERS = {"魔術師", "術士", "賢者", "学者", "占星術師", "死霊術師", "錬金術師",
           "幻術士", "巫女"}
ARCHERS = {"弓兵", "弓手", "狩人"}

# Cards that get their own field picture and help picture.
PICTURE_CARDS = [0, 1, 12, 58, 116, 174, 232, 300, 308, 400, 422, 600, 648,
                 800, 815, 900, 924]
HELP_CARDS = [0, 1, 12, 58, 61, 116, 174, 181, 232, 239, 300, 316, 400, 433,
              600, 636, 800, 820, 900, 912]


# ---------------------------------------------------------------------------
# Series plan document
# ---------------------------------------------------------------------------

def serial_list(values):
    values = list(values)
    lines = []
    for i in range(0, len(values), 15):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + 15]))
    return ",\n".join(lines)


def product_lists(cards):
    """A complete suggested set of product lists for the sealed-deck editor."""
    by_series = {s: sorted((c for c in cards if c.series == s), key=lambda c: c.index)
                 for s in range(1, 6)}

    def pick(s, rarity, lo=None, hi=None):
        out = [c.serial for c in by_series[s] if c.rarity == rarity]
        if lo is not None:
            out = [v for v in out if lo <= v % 100 <= hi]
        return out

    def pad(values, count):
        """Repeat entries from the front until count entries are listed."""
        out = list(values)
        i = 0
        while len(out) < count:
            out.append(values[i % len(values)])
            i += 1
        return out[:count]

    prod = []
    # (index, kind, fixed, [slots (draw, candidates)])
    shapes = {1: (45, 32, 45, 47), 2: (45, 41, 45, 46), 3: (46, 40, 44, 45), 5: (45, 42, 45, 45)}
    starter_index = {1: 0, 2: 4, 3: 8, 5: 15}
    starter_draw = {1: (4, 8, 3), 2: (4, 8, 3), 3: (3, 8, 3), 5: (4, 8, 3)}
    for s in (1, 2, 3, 5):
        ncommon, nbooster, nunc, nrare = shapes[s]
        commons = pick(s, "C")
        if ncommon < len(commons):
            commons = [v for v in commons if v % 100 != LEFT_OUT_COMMON][:ncommon]
        unc = pad(pick(s, "U"), nunc)
        rare = pad(pick(s, "R"), nrare)
        d0, d1, d2 = starter_draw[s]
        prod.append((starter_index[s], "starter (series %d)" % s, commons,
                     [(d0, commons), (d1, unc), (d2, rare)]))
        prod.append((starter_index[s] + 1, "booster (series %d)" % s, [],
                     [(8, commons[:nbooster]), (3, unc), (1, rare)]))
    # Series 4: compilation.
    own = pick(4, "C", *STARTER_ONLY_S4)
    s4_common = pick(4, "C", 16, 45)
    s4_unc = pick(4, "U")
    s4_rare = pick(4, "R")
    for s, (nc, nu) in S4_REPRINTS.items():
        s4_common += [c.serial for c in by_series[s] if c.rarity == "C" and c.index < nc]
        s4_unc += [c.serial for c in by_series[s]
                   if c.rarity == "U" and c.index < RARITY_RANGES["U"][0] + nu]
        s4_rare += pick(s, "R")
    s4_rare += s4_rare[:2]               # two rares listed twice
    specials = sorted(c.serial for c in cards if c.rarity == "S")
    assert (len(own), len(s4_common), len(s4_unc), len(s4_rare), len(specials)) == (16, 74, 90, 98, 9)
    prod.append((11, "starter (series 4)", own,
                 [(33, s4_common), (7, s4_unc), (3, s4_rare), (1, specials)]))
    prod.append((12, "booster (series 4)", [], [(8, s4_common), (3, s4_unc), (1, s4_rare)]))
    # Books.
    for index, serial in zip((2, 3, 6, 7, 10), (200, 201, 203, 202, 205)):
        prod.append((index, "book", [serial], []))

    # Pre-constructed decks: 60 entries, 36 different cards, at most 4 each; they hold the
    # commons that the starters of their series leave out.
    def deck(series_pair, seed):
        rng = random.Random(SEED + seed)
        must = [c for c in cards if c.series in series_pair and c.series in shapes
                and shapes[c.series][0] < 46 and c.rarity == "C" and c.index == LEFT_OUT_COMMON]
        pool = [c for c in cards if c.series in series_pair and c.letter in "CVI" and c not in must]
        chars = [c for c in pool if c.letter == "C"]
        others = [c for c in pool if c.letter != "C"]
        chosen = must + rng.sample(chars, 26) + rng.sample(others, 10 - len(must))
        counts = [1] * 36
        extra = 60 - 36
        order = list(range(36))
        rng.shuffle(order)
        k = 0
        while extra:
            i = order[k % 36]
            if counts[i] < 4:
                counts[i] += 1
                extra -= 1
            k += 1
        entries = []
        for c, n in sorted(zip(chosen, counts), key=lambda t: t[0].serial):
            entries += [c.serial] * n
        return entries
    prod.append((13, "pre-constructed deck (series 1 + 2)", deck((1, 2), 13), []))
    prod.append((14, "pre-constructed deck (series 3 + 5)", deck((3, 5), 14), []))
    prod.sort()
    return prod


def product_serials_cpp(cards):
    """The product lists as the program compiles them."""
    out = []
    w = out.append
    w("// The card lists of the sealed products: serial numbers of the demo card set.")
    w("// Generated by tools/make_demo_data.py from the demo card set's serial plan; edit the")
    w("// generator, not this file.")
    w('#include "ProductTable.h"')
    w("")
    w("namespace {")
    w("")
    records = []
    written = {}

    def array(name, values):
        """The list's name; a list written before is named again, not written twice."""
        if tuple(values) in written:
            return written[tuple(values)]
        written[tuple(values)] = name
        w("constexpr std::int16_t %s[] = {" % name)
        for i in range(0, len(values), 16):
            w("    " + ", ".join(str(v) for v in values[i:i + 16]) + ",")
        w("};")
        return name

    for index, kind, fixed, slots in product_lists(cards):
        w("// %d: %s" % (index, kind))
        slot_items = []
        for k, (draw, cand) in enumerate(slots):
            slot_items.append("{%d, %s}" % (draw, array("kSlot%d_%d" % (index, k), cand)))
        fixed_name = array("kFixed%d" % index, fixed) if fixed else "{}"
        records.append("    {%s, %d, {{%s}}}," % (fixed_name, len(slots), ", ".join(slot_items)))
    w("")
    w("} // namespace")
    w("")
    w("const std::array<ProductSerials, ProductCount> ProductSerialLists = {{")
    out.extend(records)
    w("}};")
    return "\n".join(out) + "\n"


def series_md(cards):
    out = []
    w = out.append
    w("# Demo card data: series and serial numbers")
    w("")
    w("Generated by `tools/make_demo_data.py` together with `data/demo/card.txt`;")
    w("edit the generator, not this file.")
    w("")
    w("## Plan")
    w("")
    w("`serial = base + index`, index 0..99, for the five series 1..5; the base is")
    w("0, 100, 300, 400, 500 (the 200s hold the book cards).")
    w("Rarity by index:")
    w("")
    w("| Index | Rarity | Cards per series |")
    w("|---|---|---|")
    w("| 0..45 | common (series 4: 0..15 starter-only, 16..45 common) | 46 |")
    w("| 46..75 | uncommon | 30 |")
    w("| 76..99 | rare | 24 |")
    w("")
    w("Each series: 58 characters, 8 tags, 11 items, 12 events, 5 battles, 6 fields;")
    w("rarities are mixed over the types.  Outside the series:")
    w("")
    w("| Serials | Use | Edition |")
    w("|---|---|---|")
    w("| 601..609 | special cards (fourth slot of the series-4 starter) | 04 |")
    w("| 200..205 | book bonus cards (204 never printed) | B (one also 1) |")
    w("| none (letter only) | promotional cards 297C, 298C, 930F | F / 0F |")
    w("")
    w("Series 4 is a compilation: it reprints the first 15/15/14 commons (by index),")
    w("the first 20 uncommons and all rares of series 1/2/3; those cards carry the")
    w("edition code 4 as well.")
    w("")
    w("## Series")
    w("")
    w("| Series | Theme | Characters | Tags | Items | Events | Battles | Fields |")
    w("|---|---|---|---|---|---|---|---|")
    for s in range(1, 6):
        row = ["%d" % s, SERIES[s]["title"]]
        for L in "CTIVBF":
            nums = [c.number for c in cards if c.series == s and c.letter == L]
            row.append("%d..%d" % (min(nums), max(nums)))
        w("| " + " | ".join(row) + " |")
    w("")
    w("| Series | Common | Uncommon | Rare |")
    w("|---|---|---|---|")
    for s in range(1, 6):
        w("| %d | %d..%d | %d..%d | %d..%d |" % (
            s, *(SERIES_SERIAL_BASE[s] + i for i in (0, 45, 46, 75, 76, 99))))
    w("")
    w("## Every serial")
    w("")
    w("| Serial | Card | Rarity | Editions | Name |")
    w("|---|---|---|---|---|")
    rname = {"C": "common", "U": "uncommon", "R": "rare", "S": "special", "B": "book"}
    for c in sorted((c for c in cards if c.serial is not None), key=lambda c: c.serial):
        rar = rname[c.rarity]
        if c.series == 4 and c.rarity == "C" and c.index <= STARTER_ONLY_S4[1]:
            rar = "starter-only"
        w("| %d | %d%s | %s | %s | %s |" % (c.serial, c.number, c.letter, rar, c.editions, c.short_name))
    w("")
    w("## Suggested product lists")
    w("")
    w("Built from the plan above to the required shape (counts per slot, 60 cards")
    w("per starter and pre-constructed deck, 12 per booster, 1 per book).")
    w("Uncommon and rare lists of series 1, 2, 3 and 5 need more entries than the")
    w("series has cards, so their first entries are listed twice (twice the")
    w("chance).  The series-4 rare list names its first two rares twice.")
    w("")
    for index, kind, fixed, slots in product_lists(cards):
        w("### Product %d: %s" % (index, kind))
        w("")
        if fixed:
            w("Fixed cards (%d):" % len(fixed))
            w("")
            w(serial_list(fixed))
            w("")
        for k, (draw, cand) in enumerate(slots):
            w("Slot %d: draw %d of %d:" % (k, draw, len(cand)))
            w("")
            w(serial_list(cand))
            w("")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------
# Main
# ---------------------------------------------------------------------------

def name_class(name):
    short = name.split("/", 1)[0]
    if "/" in name:
        return "slash"
    if len(short) <= 5:
        return "<=5"
    if len(short) <= 10:
        return "6..10"
    return ">10"


def main(argv):
    tools_dir = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(tools_dir)
    out = argv[1] if len(argv) > 1 else os.path.join(repo, "data", "demo")
    os.makedirs(out, exist_ok=True)

    cards = build_cards()
    by_number = {c.number: c for c in cards}

    path = os.path.join(out, "card.txt")
    with open(path, "wb") as f:
        f.write(card_txt_text(cards).encode("cp932"))
    check_card_txt(path, cards)

    write_cp932(os.path.join(out, "comment.ini"), COMMENTS)
    app_lines = []
    for caption, file, params in APPS:
        app_lines += [caption, file]
        if file:
            app_lines.append('"' + params + '"')
    write_cp932(os.path.join(out, "AppTbl.ini"), app_lines)
    with open(os.path.join(out, "readme.txt"), "wb") as f:
        f.write(README.replace("\n", CRLF).encode("utf-8"))
    with open(os.path.join(out, ".gitattributes"), "w", newline="\n") as f:
        f.write("# cp932 text with CR LF line ends: keep the bytes as generated.\n"
                "* -text\n")

    for letter, kind in (("C", "C"), ("T", "T"), ("I", "I"), ("E", "E"), ("B", "B"), ("F", "F")):
        type_picture(kind).save(os.path.join(out, "C%sALL.png" % letter))
    ghost_picture().save(os.path.join(out, "CM01.png"))
    card_back().save(os.path.join(out, "CURA.png"))
    # Drop card and help pictures of an earlier run that are no longer made.
    keep = {"c%03d.png" % n for n in PICTURE_CARDS} | {"H%03d.png" % n for n in HELP_CARDS}
    for fn in os.listdir(out):
        if (len(fn) == 8 and fn[0] in "cH" and fn[1:4].isdigit()
                and fn.endswith(".png") and fn not in keep):
            os.remove(os.path.join(out, fn))
    for n in PICTURE_CARDS:
        card_picture(by_number[n]).save(os.path.join(out, "c%03d.png" % n))
    for n in HELP_CARDS:
        help_picture(by_number[n]).save(os.path.join(out, "H%03d.png" % n))
    field_picture().save(os.path.join(out, "field.png"))

    with open(os.path.join(tools_dir, "demo_series.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(series_md(cards))
    with open(os.path.join(repo, "src", "decks", "ProductSerials.cpp"), "w", encoding="utf-8", newline="\n") as f:
        f.write(product_serials_cpp(cards))

    # Summary
    counts = {L: sum(1 for c in cards if c.letter == L) for L in "CTIVBF"}
    classes = {}
    for c in cards:
        classes[name_class(c.name)] = classes.get(name_class(c.name), 0) + 1
    print("card.txt: %d cards %s" % (len(cards), " ".join("%s=%d" % kv for kv in counts.items())))
    print("names: %s" % " ".join("%s=%d" % kv for kv in sorted(classes.items())))
    print("written to %s" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
