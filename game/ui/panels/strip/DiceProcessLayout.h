#pragma once
// Makes the next-cube strip available to layouts: the elements
//   <UIDiceProcess slider="Slider" imgParent="Items" sliderBG="Slider/Fill"
//                  items="Items/Item0,Items/Item1,Items/Item2,Items/Item3"
//                  spriteAtlas="Dice" atlas="Dice" awardImg="Icons/Check,Icons/PrizeBox"/>
//   <UIDiceProcessItem img="Img" award="Award"/>
// (paths relative to the element's object) and the "Dice" picture atlas they draw from.
// Call once at start-up, before the main screen loads; calling again does no harm.
void RegisterDiceProcess();
