// Stands in for the server when the page is opened from the file system: a stream that plays
// recorded lines (a welcome, then a game going on) and a small card database. Loaded before the
// page's own script.
const RECORDED = [
  ">FDCLR\n>DATA, 0,40,0,800,600\n",
  [
    ["VIEW", "-1"], ["NO", "1"], ["X", "40"], ["Y", "300"], ["TEXT", "消耗"], ["TEX2", "能力使用"], ["DMG", "2"], ["X2", "-1"],
  ].map(([a, v]) => `2>FLD,0(0/0),${a},${v}\n`).join(""),
  [["VIEW", "-1"], ["NO", "9999"], ["X", "200"], ["Y", "60"], ["TEXT", ""], ["TEX2", ""], ["DMG", "0"], ["X2", "0"]]
    .map(([a, v]) => `>FLD,1(0/0),${a},${v}\n`).join(""),
  ">NOBATTLE\n2>DATA, 5,30,1,640,480,2\n>DATA, 4,31,0,520,260,0\n",
  " <――これまでの記録（2行）――\n <太郎:***太郎がホストに接続しました（本体バージョン：1）\n <花子:***花子がホストに接続しました（本体バージョン：1）\n <――ここまで――\n",
  "2>LASTF\n2>FLD,1024(1),VIEW,-1\n2>FLD,1024(1),NO,2\n2>FLD,1024(1),X,70\n2>FLD,1024(1),Y,330\n",
  ">LASTF\n>FLD,1024(1),VIEW,-1\n>FLD,1024(1),NO,-2\n>FLD,1024(1),X,230\n>FLD,1024(1),Y,80\n",
  ">FLD,5(0/1),TEXT,使用済\n2 <太郎:発言「よろしく」\n <花子:[モンスター]を場に出しました\n",
];

const CARDS = {
  "-2": { NameHalf1: "モンスタ", NameHalf2: "ー", Spirit: "1", TypeLine: "トークン", BackColour: 0x80c0ff, TextColour: 0, TypeCode: 1 },
  1: { NameHalf1: "見本の竜", NameHalf2: "", Spirit: "3", TypeLine: "キャラ", StatNames: "攻 防", StatValues: "5  4",
       BackColour: 0xffe0c0, TextColour: 0x400000, TypeCode: 1, DisplayFlags: 0 },
  2: { NameHalf1: "見本の剣", NameHalf2: "", Spirit: "12", TypeLine: "タグ", BackColour: 0xc0ffc0, TextColour: 0, TypeCode: 2 },
  9999: { NameHalf1: "裏", BackColour: 0x808080, TextColour: -1 },
};

window.fetch = async () => new Response(JSON.stringify(CARDS));

window.WebSocket = class {
  constructor() {
    setTimeout(() => {
      this.onopen();
      for (const data of RECORDED) this.onmessage({ data });
      document.title = "played";
    }, 0);
  }
};
